// The line reader over arbitrary bytes: reading them in chunks of any size
// gives the same lines as reading them from memory, in both Ctrl-Z modes;
// a line cap cuts each line to its first bytes and counts the rest. The
// chunks come from memory (no system call); one pass reads a real file.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_lines.h"

namespace {

struct Line {
  std::string text;
  std::size_t cut = 0;
  bool operator==(const Line&) const = default;
};

std::vector<Line> readAll(TextLines& lines) {
  std::vector<Line> all;
  std::string line;
  while (lines.next(line)) all.push_back({line, lines.bytesCut()});
  if (!lines.atEnd() || lines.next(line)) __builtin_trap();
  return all;
}

// `bytes` handed over as a file's reads would hand them over.
TextLines::ReadBytes readerOver(std::string_view bytes) {
  return [bytes](char* into, std::size_t size) mutable {
    std::size_t n = std::min(size, bytes.size());
    std::memcpy(into, bytes.data(), n);
    bytes.remove_prefix(n);
    return static_cast<long>(n);
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (CtrlZ ctrlZ : {CtrlZ::data, CtrlZ::endsFile}) {
    TextLines memory(bytes, ctrlZ);
    std::vector<Line> expected = readAll(memory);
    // Joined with their terminators taken out, the lines are at most the input.
    std::size_t total = 0;
    for (const Line& line : expected) total += line.text.size();
    if (total > size) __builtin_trap();
    for (std::size_t chunk : {1, 2, 3, 7, 64}) {
      TextLines chunks(readerOver(bytes), "lines", ctrlZ, chunk);
      if (readAll(chunks) != expected) __builtin_trap();
    }
    // A cap of a few bytes: each line its first bytes, the rest counted,
    // however the bytes come.
    const std::size_t cap = 1 + size % 5;
    std::vector<Line> capped;
    long long over = 0;
    for (const Line& line : expected) {
      std::size_t kept = std::min(cap, line.text.size());
      capped.push_back({line.text.substr(0, kept), line.text.size() - kept});
      over += line.text.size() > cap;
    }
    TextLines cappedMemory(bytes, ctrlZ, cap);
    TextLines cappedChunks(readerOver(bytes), "lines", ctrlZ, 3, cap);
    if (readAll(cappedMemory) != capped || readAll(cappedChunks) != capped) __builtin_trap();
    if (cappedMemory.linesCut() != over || cappedChunks.linesCut() != over) __builtin_trap();
  }
  // The same through a real file's reads.
  int fd = memfd_create("lines", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) __builtin_trap();
  lseek(fd, 0, SEEK_SET);
  TextLines memory(bytes, CtrlZ::endsFile);
  TextLines file(fd, "lines", CtrlZ::endsFile, 7);
  if (readAll(file) != readAll(memory)) __builtin_trap();
  close(fd);
  return 0;
}
