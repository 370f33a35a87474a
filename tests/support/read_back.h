#pragma once

#include <optional>
#include <string>
#include <vector>

// Our CSV and HTML output as outside readers see it: Python's csv module
// read without options, and the html5lib parser (Debian's python3 and
// python3-html5lib). Each returns nullopt when that Python is missing, so
// the test can skip.

using CsvRecords = std::vector<std::vector<std::string>>;

// The records Python's csv module reads from `bytes`, field by field.
std::optional<CsvRecords> readCsvWithPython(const std::string& bytes);

// An HTML page as html5lib parses it.
struct HtmlOutline {
  std::vector<std::string> errors;    // the parse errors, one per entry
  std::vector<std::string> elements;  // the tag of every element, in document order
  std::vector<std::string> texts;     // every text node, blanks collapsed, in document order
};
std::optional<HtmlOutline> parseHtmlWithPython(const std::string& page);

// True when `sequence` stands in `texts` as consecutive entries.
bool containsTexts(const std::vector<std::string>& texts, const std::vector<std::string>& sequence);
