// Reads the results file the harness's writers shared and counts what
// became of their lines.
//
// Usage: netfs_check FILE WRITERS LINES
//
// Prints one line:
//   expected 5000 present 5000 lost 0 torn 0 glued 0 duplicated 0 blank 0
//   expected  WRITERS x LINES
//   present   distinct lines found whole, each on a line of its own
//   lost      expected lines not found whole
//   torn      lines of the file that hold at most one line start but are
//             not a whole line (cut short, overwritten, stray bytes)
//   glued     lines of the file that hold two line starts or more (a line
//             written over the end of another without its line end)
//   duplicated  whole lines found more than once, beyond the first
//   blank     empty lines
// Exits 0 when every expected line is present once and nothing else is in
// the file, 1 otherwise, 2 when the file cannot be read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tests/netfs/netfs_line.h"

namespace {

struct Counts {
  long expected = 0, present = 0, lost = 0, torn = 0, glued = 0, duplicated = 0, blank = 0;
};

// How many places in `line` look like the start of a harness line.
int lineStarts(const std::string& line) {
  static const std::regex start("W[0-9]{4},S[0-9]{5},");
  return static_cast<int>(std::distance(std::sregex_iterator(line.begin(), line.end(), start), std::sregex_iterator()));
}

Counts count(const std::string& bytes, int writers, int lines) {
  static const std::regex whole("W([0-9]{4}),S([0-9]{5}),[a-z]+,");
  Counts c;
  c.expected = static_cast<long>(writers) * lines;
  std::set<std::pair<int, int>> seen;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    std::string line = bytes.substr(from, end == std::string::npos ? std::string::npos : end - from);
    from = end == std::string::npos ? bytes.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      ++c.blank;
      continue;
    }
    std::smatch match;
    if (std::regex_match(line, match, whole)) {
      int writer = std::stoi(match[1]);
      int sequence = std::stoi(match[2]);
      if (writer < writers && sequence < lines && line == netfs::lineText(writer, sequence)) {
        if (seen.insert({writer, sequence}).second) ++c.present;
        else ++c.duplicated;
        continue;
      }
    }
    if (lineStarts(line) >= 2) ++c.glued;
    else ++c.torn;
  }
  c.lost = c.expected - c.present;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: netfs_check FILE WRITERS LINES\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "netfs_check: cannot read %s\n", argv[1]);
    return 2;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Counts c = count(buffer.str(), std::atoi(argv[2]), std::atoi(argv[3]));
  std::printf("expected %ld present %ld lost %ld torn %ld glued %ld duplicated %ld blank %ld\n", c.expected,
              c.present, c.lost, c.torn, c.glued, c.duplicated, c.blank);
  bool intact = c.lost == 0 && c.torn == 0 && c.glued == 0 && c.duplicated == 0 && c.blank == 0;
  return intact ? 0 : 1;
}
