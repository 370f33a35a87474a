#pragma once

#include <stdexcept>

// A command line the program cannot run, found before anything is shown:
// main writes the message to standard error and exits with status 2.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
