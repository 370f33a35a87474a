#pragma once

// The exit statuses of the program, so that a script or a station loop can
// tell a completed interview from a failure. The screens are the same
// whatever the status.
inline constexpr int kExitDone = 0;         // an interview recorded, a report or export written, help shown
inline constexpr int kExitFileFailure = 1;  // a file could not be read or written; no terminal
inline constexpr int kExitWrongInput = 2;   // the definition file or the command line is wrong
inline constexpr int kExitRefused = 3;      // the once-only check turned the respondent away
// A signal (INT, TERM, HUP, QUIT) ends the run with 128 + its number.

// Thrown once a screen has ended the run on the spot (a fatal screen, a
// help screen, a refusal). main catches it, restores the terminal and exits
// with `status`.
struct ProgramEnd {
  int status = kExitDone;
};
