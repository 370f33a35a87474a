#pragma once

#include <stdexcept>
#include <string>

// Thrown once a screen has ended the run on the spot (a fatal screen, a
// help screen, a refusal). main catches it, restores the terminal and exits
// with `status`.
struct ProgramEnd {
  int status = 0;
};

// A file operation failed where no screen of the program covers it. main
// writes the message to standard error and exits with status 1.
class FileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the FileFailure message "NAME: REASON" from errno.
[[noreturn]] void throwFileFailure(const std::string& fileName, const std::string& doing, int error);
