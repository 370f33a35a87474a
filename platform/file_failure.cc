#include "platform/file_failure.h"

#include <cstring>

void throwFileFailure(const std::string& fileName, const std::string& doing, int error) {
  throwFileFailure(fileName, doing, std::string(std::strerror(error)));
}

void throwFileFailure(const std::string& fileName, const std::string& doing, const std::string& reason) {
  throw FileFailure("cannot " + doing + " " + fileName + ": " + reason);
}
