#include "platform/file_failure.h"

#include <cstring>

void throwFileFailure(const std::string& fileName, const std::string& doing, int error) {
  throw FileFailure("cannot " + doing + " " + fileName + ": " + std::strerror(error));
}
