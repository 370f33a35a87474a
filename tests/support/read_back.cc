/*
 * Passes output through a Python script and turns the script's line-based report into records or
 * an outline. Both readers share one runner, which returns nullopt when Python or a module is
 * missing. Any other failure comes back as text starting with "ERROR", which the readers parse
 * like a normal report, so it shows up in the result a test compares.
 */
#include "tests/support/read_back.h"

#include <algorithm>
#include <sstream>

#include "tests/support/outside_tool.h"
#include "tests/support/test_run.h"

namespace {

// Debian's own Python, which has python3-html5lib; a python3 earlier on
// PATH (a version manager's) may not.
constexpr const char* kPython = "/usr/bin/python3";

std::optional<std::string> readBack(const std::string& kind, const std::string& bytes) {
  if (!toolAvailable(kPython)) return std::nullopt;
  TempDir dir;
  std::string file = dir.write("output", bytes);
  ToolRun run = runTool({kPython, std::string(TOVI_SOURCE_DIR) + "/tests/support/read_back.py", kind, file});
  if (!run.started || run.status != 0) {
    // A missing module is a missing tool; any other failure is the test's.
    if (run.errors.find("ModuleNotFoundError") != std::string::npos) return std::nullopt;
    return "ERROR read_back.py failed: " + run.errors;
  }
  return run.output;
}

std::string fromHex(std::string_view hex) {
  std::string bytes;
  // Two digits make one byte, so "4142" gives "AB"; an odd last digit is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

}  // namespace

std::optional<CsvRecords> readCsvWithPython(const std::string& bytes) {
  std::optional<std::string> output = readBack("csv", bytes);
  if (!output) return std::nullopt;
  CsvRecords records;
  std::istringstream lines(*output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> record;
    // Fields are separated by blanks, which hex digits never contain. "=" alone is an empty field,
    // and a word without "=" is kept behind a "?" so that it stands out. An empty line gives a
    // record without fields.
    std::istringstream fields(line);
    std::string field;
    while (fields >> field) record.push_back(field.starts_with('=') ? fromHex(field.substr(1)) : "?" + field);
    records.push_back(record);
  }
  return records;
}

std::optional<HtmlOutline> parseHtmlWithPython(const std::string& page) {
  std::optional<std::string> output = readBack("html", page);
  if (!output) return std::nullopt;
  HtmlOutline outline;
  std::istringstream lines(*output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with("E ")) {
      outline.elements.push_back(line.substr(2));
    } else if (line.starts_with("T ")) {
      outline.texts.push_back(line.substr(2));
    } else {
      // A line with neither prefix is an error, including the runner's "ERROR" text, whose second
      // character is not a blank.
      outline.errors.push_back(line);
    }
  }
  return outline;
}

bool containsTexts(const std::vector<std::string>& texts, const std::vector<std::string>& sequence) {
  // An empty sequence is found in any non-empty `texts`, but not in an empty one, where begin()
  // equals end().
  return std::search(texts.begin(), texts.end(), sequence.begin(), sequence.end()) != texts.end();
}
