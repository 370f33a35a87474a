#pragma once

#include <stdexcept>

// Thrown once a screen has ended the run on the spot (a fatal screen, a
// help screen, a refusal). main catches it, restores the terminal and exits
// with `status`.
struct ProgramEnd {
  int status = 0;
};

// A mode's command line is wrong (a first word such as --check with a
// missing or unknown word). main writes the message to standard error and
// exits with status 2, as for a wrong DOS command line.
class WrongCommandLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
