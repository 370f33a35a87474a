/*
 * Turns the text of a case table into TableCase values. The table is read whole and split in one
 * pass by line prefix: "== " opens a case, other "-- " lines open a block, and what follows is
 * stored raw in the block opened last. A case's blocks are interpreted together once the next "==
 * " line or the end of the table is reached; only then are escapes, repeats and line ends worked
 * out. Structural errors throw std::runtime_error with the path and line number.
 */
#include "tests/support/case_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string w; in >> w;) all.push_back(w);
  return all;
}

// "\\", "\xNN" and "\{N:TEXT}" in a table line.
std::string unescape(const std::string& text, const std::string& path, int line) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) fail(path, line, "a backslash ends the line");
    char kind = text[++i];
    if (kind == '\\') {
      out += '\\';
    } else if (kind == 'x' && i + 2 < text.size()) {
      // For "\x1B" with the backslash at 0, i is 1 here, the digits are at 2 and 3, and i ends on
      // 3 for the loop to step past. A cut-off "\x4" misses the length test and fails as an
      // unknown escape.
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (kind == '{') {
      std::size_t colon = text.find(':', i);
      // The search starts at the colon, so TEXT ends at the first "}" after it and is copied
      // without unescaping. "\{3:ab}" has its colon at 3 and its brace at 6, and gives "ababab".
      std::size_t close = text.find('}', colon == std::string::npos ? i : colon);
      if (colon == std::string::npos || close == std::string::npos) fail(path, line, "unclosed \\{N:TEXT}");
      int count = std::stoi(text.substr(i + 1, colon - i - 1));
      for (int k = 0; k < count; ++k) out += text.substr(colon + 1, close - colon - 1);
      i = close;
    } else {
      fail(path, line, std::string("unknown escape \\") + kind);
    }
  }
  return out;
}

// Blank lines that separate blocks in the table are stored with the block above them; this keeps
// them out of its content.
void dropTrailingBlankLines(std::vector<std::string>& lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of one "-- file" block, "-- repeat N" ... "-- end" expanded.
class FileBlock {
 public:
  FileBlock(const std::vector<std::string>& lines, const std::string& path, int firstLine)
      : lines_(lines), path_(path), firstLine_(firstLine) {}

  std::vector<std::string> expand() {
    std::size_t at = 0;
    std::vector<std::string> out = expandFrom(at, false);
    dropTrailingBlankLines(out);
    return out;
  }

 private:
  // Nested repeats recurse. `at` is shared by reference, so the caller resumes just after the "--
  // end" that the inner call consumed. The lines a, "-- repeat 2", b, "-- end", c give a, b, b, c.
  std::vector<std::string> expandFrom(std::size_t& at, bool inRepeat) {
    std::vector<std::string> out;
    while (at < lines_.size()) {
      const std::string& line = lines_[at];
      int tableLine = firstLine_ + static_cast<int>(at);
      ++at;
      if (startsWith(line, "-- repeat ")) {
        int count = std::stoi(line.substr(10));
        std::vector<std::string> body = expandFrom(at, true);
        // The body is expanded once and then copied, so a count of 0 still consumes everything up
        // to its "-- end".
        for (int k = 0; k < count; ++k) out.insert(out.end(), body.begin(), body.end());
      } else if (line == "-- end") {
        if (!inRepeat) fail(path_, tableLine, "-- end without -- repeat");
        return out;
      } else {
        out.push_back(unescape(line, path_, tableLine));
      }
    }
    if (inRepeat) fail(path_, firstLine_, "-- repeat without -- end");
    return out;
  }

  // Both references borrow from the caller, so a FileBlock must not outlive the block's lines or
  // the path.
  const std::vector<std::string>& lines_;
  const std::string& path_;
  int firstLine_;
};

struct Block {
  std::string header;
  int line = 0;
  std::vector<std::string> lines;
};

void fillCase(TableCase& c, const std::vector<Block>& blocks, const std::string& path) {
  for (const Block& b : blocks) {
    std::vector<std::string> w = words(b.header);
    if (w.empty()) fail(path, b.line, "empty block header");
    if (w[0] == "file") {
      std::string end = "\r\n";
      bool terminated = true;
      std::string source;
      // The words after "file" may come in any order; one that is not a keyword is taken as the
      // path of a file to read.
      for (std::size_t k = 1; k < w.size(); ++k) {
        if (w[k] == "LF") end = "\n";
        else if (w[k] == "CR") end = "\r";
        else if (w[k] == "unterminated") terminated = false;
        else source = w[k];
      }
      if (!source.empty()) {
        // The bytes are taken as they stand: line-end words and lines in the block have no effect,
        // and earlier content of c.file is replaced, whereas inline blocks append.
        c.file = readFile(std::string(TOVI_SOURCE_DIR) + "/" + source);
        continue;
      }
      std::vector<std::string> lines = FileBlock(b.lines, path, b.line + 1).expand();
      for (std::size_t k = 0; k < lines.size(); ++k) {
        c.file += lines[k];
        // Lines a and b give "a\r\nb\r\n", or "a\r\nb" when unterminated.
        if (terminated || k + 1 < lines.size()) c.file += end;
      }
      continue;
    }
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < b.lines.size(); ++k)
      rows.push_back(unescape(b.lines[k], path, b.line + 1 + static_cast<int>(k)));
    dropTrailingBlankLines(rows);
    if (w[0] == "screen" || w[0] == "teletype") {
      c.screen = w[0] == "teletype"                                     ? TableCase::Screen::teletype
                 : w.size() == 3 && w[1] == "at" && w[2] == "cursor" ? TableCase::Screen::atCursor
                                                                         : TableCase::Screen::cleared;
      c.screenRows = rows;
    } else if (w[0] == "check" && w.size() >= 2) {
      TableCase::Check check;
      check.status = std::stoi(w[1]);
      check.options.assign(w.begin() + 2, w.end());
      // A check without lines expects the same output as the check before it in this case, so only
      // status and options need restating.
      if (rows.empty()) {
        if (c.checks.empty()) fail(path, b.line, "the first check block has no lines");
        rows = c.checks.back().lines;
      }
      check.lines = rows;
      c.checks.push_back(check);
    } else {
      fail(path, b.line, "unknown block \"" + b.header + "\"");
    }
  }
}

}  // namespace

std::vector<TableCase> readCaseTable(const std::string& path) {
  std::istringstream in(readFile(path));
  std::vector<TableCase> cases;
  std::vector<Block> blocks;
  // Fills the case opened last, so it has to run before the next case is pushed. At the first "==
  // " line there is no case yet and it does nothing.
  auto finish = [&] {
    if (cases.empty()) return;
    fillCase(cases.back(), blocks, path);
    blocks.clear();
  };
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // This test comes first, even inside a file block, so content starting with "== " has to be
    // escaped, for example as "\x3D= ".
    if (startsWith(line, "== ")) {
      finish();
      cases.push_back(TableCase{});
      cases.back().name = line.substr(3);
      cases.back().tableLine = number;
    } else if (startsWith(line, "-- ") && !startsWith(line, "-- repeat ") && line != "-- end") {
      if (cases.empty()) fail(path, number, "a block before the first case");
      blocks.push_back(Block{line.substr(3), number, {}});
    } else if (!blocks.empty()) {
      // In a file block a line starting with "#" is content; in the other blocks it is a comment
      // and is dropped.
      bool inFile = startsWith(blocks.back().header, "file");
      if (inFile || !startsWith(line, "#")) blocks.back().lines.push_back(line);
    } else if (!line.empty() && !startsWith(line, "#")) {
      fail(path, number, "a line outside any block");
    }
  }
  finish();
  return cases;
}

std::vector<std::string> withFileName(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(startsWith(line, "FILE") ? name + line.substr(4) : line);
  return out;
}
