#pragma once

#include <stdexcept>
#include <string>

// A file operation failed where no screen of the program covers it. main
// writes the message to standard error and exits with status 1.
class FileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws the FileFailure "cannot DOING NAME: REASON", the reason being the
// system's text for `error` (an errno value).
[[noreturn]] void throwFileFailure(const std::string& fileName, const std::string& doing, int error);

// Throws the FileFailure "cannot DOING NAME: REASON", for a failure the
// system has no errno for.
[[noreturn]] void throwFileFailure(const std::string& fileName, const std::string& doing, const std::string& reason);
