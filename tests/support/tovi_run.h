#pragma once

#include <string>

#include "tests/support/test_run.h"

// The built binary run as a script runs it: in a directory, without a
// terminal, standard input from /dev/null.
struct ToviRun {
  int status = -1;      // the exit status; 124 when it hung and was stopped; -1 when it died of a signal
  std::string output;   // standard output: screens as their plain rows
  std::string errors;   // standard error
};

// Runs tovi with `arguments` (shell words, quoted as needed) in `dir`,
// after the shell commands `before` (each ended by "&&"). A run that hangs
// is stopped after 20 seconds. Leaves the files .out and .err in `dir`.
ToviRun runToviIn(const TempDir& dir, const std::string& arguments, const std::string& before = "");
