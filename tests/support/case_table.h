#pragma once

#include <string>
#include <vector>

// The cases of a definition-file table such as tests/data/
// definition_faults.txt (whose head describes the format): a definition
// file, the screen an interview ends on, and the output and exit status of
// the author's check.
struct TableCase {
  enum class Screen { none, cleared, atCursor, teletype };
  struct Check {
    int status = 0;
    std::vector<std::string> options;  // between --check and the file name
    std::vector<std::string> lines;    // FILE stands for the name typed
  };

  std::string name;
  int tableLine = 0;  // where the case starts in the table, for messages
  std::string file;   // the definition file's bytes
  Screen screen = Screen::none;
  std::vector<std::string> screenRows;
  std::vector<Check> checks;
};

// Reads the table at `path` (relative paths of "-- file PATH" are taken
// from the source tree). Throws std::runtime_error, naming the table line,
// for a table it cannot read.
std::vector<TableCase> readCaseTable(const std::string& path);

// `lines` with every "FILE" at the start of a line replaced by `name`.
std::vector<std::string> withFileName(const std::vector<std::string>& lines, const std::string& name);
