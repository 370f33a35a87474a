// The line reader over arbitrary bytes: reading the file in chunks of any
// size gives the same lines as reading the bytes from memory, in both
// Ctrl-Z modes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_lines.h"

namespace {

std::vector<std::string> readAll(TextLines& lines) {
  std::vector<std::string> all;
  std::string line;
  while (lines.next(line)) all.push_back(line);
  if (!lines.atEnd() || lines.next(line)) __builtin_trap();
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int fd = memfd_create("lines", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) __builtin_trap();
  for (CtrlZ ctrlZ : {CtrlZ::data, CtrlZ::endsFile}) {
    TextLines memory(bytes, ctrlZ);
    std::vector<std::string> expected = readAll(memory);
    // Joined with their terminators taken out, the lines are at most the input.
    std::size_t total = 0;
    for (const std::string& line : expected) total += line.size();
    if (total > size) __builtin_trap();
    for (std::size_t chunk : {1, 2, 3, 7, 64}) {
      lseek(fd, 0, SEEK_SET);
      TextLines file(fd, "lines", ctrlZ, chunk);
      if (readAll(file) != expected) __builtin_trap();
    }
  }
  close(fd);
  return 0;
}
