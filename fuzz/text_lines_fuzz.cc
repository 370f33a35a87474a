// The line reader over arbitrary bytes: reading them in chunks of any size
// (taking the lines in hand without a copy, too) gives the same lines as
// reading them from memory, in both Ctrl-Z modes; a line cap cuts each
// line to its first bytes and counts the rest. The chunks come from memory
// (no system call); a real file is read straight through and in pieces cut
// at line starts.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_pieces.h"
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

// Lines in hand two at a time where they are, else read by next().
std::vector<Line> readInHand(TextLines& lines) {
  std::vector<Line> all;
  std::string line;
  for (;;) {
    std::string_view first;
    std::string_view second;
    if (lines.nextInHand(first)) {
      all.push_back({std::string(first), lines.bytesCut()});
      std::size_t firstAt = all.size() - 1;
      if (lines.nextInHand(second)) {
        all.push_back({std::string(second), lines.bytesCut()});
        // The first view is still good beside the second.
        if (first != all[firstAt].text) __builtin_trap();
      }
    } else if (lines.next(line)) {
      all.push_back({line, lines.bytesCut()});
    } else {
      break;
    }
  }
  if (!lines.atEnd()) __builtin_trap();
  return all;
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
      TextLines inHand(readerOver(bytes), "lines", ctrlZ, chunk);
      if (readInHand(inHand) != expected) __builtin_trap();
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
  std::vector<Line> expected = readAll(memory);
  if (readAll(file) != expected) __builtin_trap();
  // In pieces (2 to 8 of them), the lines of the pieces up to a Ctrl-Z are
  // those of the file.
  {
    int count = 2 + static_cast<int>(size % 7);
    std::vector<ByteRange> pieces = cutAtLineStarts(fd, "lines", static_cast<std::int64_t>(size), count);
    std::vector<std::vector<Line>> each(pieces.size());
    std::size_t counted = readPiecesSideBySide(fd, "lines", CtrlZ::endsFile, pieces, 1,
                                               [&](std::size_t i, TextLines& lines) { each[i] = readInHand(lines); });
    std::vector<Line> joined;
    for (std::size_t i = 0; i < counted; ++i) joined.insert(joined.end(), each[i].begin(), each[i].end());
    if (joined != expected) __builtin_trap();
  }
  close(fd);
  return 0;
}
