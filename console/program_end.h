#pragma once

// Thrown once a screen has ended the run on the spot (a fatal screen, a
// help screen, a refusal). main catches it, restores the terminal and exits
// with `status`.
struct ProgramEnd {
  int status = 0;
};
