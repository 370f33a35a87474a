#include "platform/file_failure.h"

#include <cstring>

namespace {

// openByDosName refuses a file of another kind (a FIFO, a socket, /dev/zero
// as a definition file) with EINVAL, which open(2) itself never gives for
// the flags used here; strerror's "Invalid argument" would puzzle.
std::string reasonOf(const std::string& doing, int error) {
  if (doing == "open" && error == EINVAL) return "not a regular file";
  return std::strerror(error);
}

}  // namespace

void throwFileFailure(const std::string& fileName, const std::string& doing, int error) {
  throwFileFailure(fileName, doing, reasonOf(doing, error));
}

void throwFileFailure(const std::string& fileName, const std::string& doing, const std::string& reason) {
  throw FileFailure("cannot " + doing + " " + fileName + ": " + reason);
}
