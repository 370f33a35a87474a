/*
 * Checks the CSV writer at three levels: single fields against their exact bytes, records gathered
 * in one string, and a round trip through a Python reader. The tests with case tables label a
 * failure with the case's name or its input.
 */
#include "results/csv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/read_back.h"

namespace {

TEST(CsvWriter, QuotesOnlyWhatMustBeQuoted) {
  struct Case {
    const char* name;
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {"plain text", "Every day", "Every day"},
      {"empty", "", ""},
      {"blanks kept, unquoted", "  by bus ", "  by bus "},
      {"comma", "too far, from my desk", "\"too far, from my desk\""},
      {"quote doubled", "the \"special\"", "\"the \"\"special\"\"\""},
      {"only a quote", "\"", "\"\"\"\""},
      {"line feed", "one\ntwo", "\"one\ntwo\""},
      {"carriage return", "one\rtwo", "\"one\rtwo\""},
      {"UTF-8 passes", "Café – déjà vu", "Café – déjà vu"},
      {"semicolon is no separator here", "a;b", "a;b"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.name;
  }
}

TEST(CsvWriter, TypedFormulasStayText) {
  // The last rows are the other side of the rule: an equals sign past the first character, or an
  // apostrophe already there, adds nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1+1", "'+1+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"by bus", "by bus"},
      {"", ""},
      {"a=1", "a=1"},
      {"'quoted'", "'quoted'"},
  };
  for (const auto& [typed, exported] : cases) EXPECT_EQ(inertInSpreadsheets(typed), exported) << typed;
}

TEST(CsvWriter, RecordsEndWithCrLf) {
  std::string out;
  appendCsvRecord(out, std::vector<std::string>{"a", "", "b,c"});
  // A lone empty field needs its two quotes, while two empty fields are told from a blank line by
  // their comma.
  appendCsvRecord(out, std::vector<std::string>{""});
  appendCsvRecord(out, std::vector<std::string>{"", ""});
  // One string holds the three records, so this also shows that a call leaves the earlier bytes
  // alone.
  EXPECT_EQ(out, "a,,\"b,c\"\r\n\"\"\r\n,\r\n");
}

// What a reader of the file sees: Python's csv module, without options,
// gives back every field exactly.
TEST(CsvWriter, PythonReadsEveryFieldBack) {
  const CsvRecords records = {
      {"01 How often?", "02 Why, then?", "03 \"Quoted\" prompt"},
      {"Every day", "", "Yes"},
      {"too far, from my desk", "she said \"no\"", "a\r\nb"},
      {"line\nfeed", "\"", ",,,"},
      {""},
      {"", "", ""},
      {" leading and trailing ", "Ça va – ½ ░", "=1+1"},
  };
  std::string bytes;
  for (const std::vector<std::string>& record : records) appendCsvRecord(bytes, record);
  std::optional<CsvRecords> read = readCsvWithPython(bytes);
  // An empty optional skips the test, so a machine without the interpreter reports no failure.
  if (!read) GTEST_SKIP() << "needs /usr/bin/python3";
  EXPECT_EQ(*read, records);
}

}  // namespace
