#pragma once

// True when standard error goes to the terminal that standard output
// shows: text written there would land on the screen. False when it goes
// to a file, a pipe, the journal, or another terminal.
bool standardErrorIsTheScreen();
