// Streams a file through TextLines and prints the line count and the time,
// to compare with `wc -l` (bench/text_lines.sh does all of it). Build and run:
//   c++ -O2 -std=c++20 -I. bench/text_lines_bench.cc platform/text_lines.cc platform/files.cc \
//       platform/dos_files.cc platform/file_failure.cc -o /tmp/text_lines_bench
//   /tmp/text_lines_bench FILE
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/text_lines.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  TextFile file(argv[1], CtrlZ::endsFile, FileKind::regular);
  std::string line;
  long long count = 0;
  std::size_t bytes = 0;
  while (file.lines().next(line)) {
    ++count;
    bytes += line.size();
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld lines, %zu bytes of text, %.1f ms\n", count, bytes, ms);
}
