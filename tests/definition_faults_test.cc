// The table of faulty definition files, tests/data/definition_faults.txt,
// as an interview meets them: each case with an error ends the interview on
// its screen, and each case with only warnings reads without a fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_program.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "tests/support/case_table.h"
#include "tests/support/test_run.h"

namespace {

std::vector<TableCase> faultCases() {
  return readCaseTable(std::string(TOVI_SOURCE_DIR) + "/tests/data/definition_faults.txt");
}

std::string padded(std::string row) {
  row.resize(kColumns, ' ');
  return row;
}

// Without --strict the check fails exactly for a file with errors.
bool stopsAnInterview(const TableCase& c) {
  for (const TableCase::Check& check : c.checks)
    if (check.options.empty() || check.options == std::vector<std::string>{"--routes"}) return check.status == 2;
  return false;
}

// The rows stand one below the other from some row on.
bool showsRowsSomewhere(const TestRun& t, const std::vector<std::string>& rows) {
  for (int first = 1; first + static_cast<int>(rows.size()) - 1 <= kRows; ++first) {
    bool all = true;
    for (std::size_t i = 0; i < rows.size() && all; ++i)
      all = t.row(first + static_cast<int>(i)) == padded(rows[i]);
    if (all) return true;
  }
  return false;
}

void expectScreen(const TestRun& t, const TableCase& c) {
  switch (c.screen) {
    case TableCase::Screen::cleared:
      for (int r = 1; r <= kRows; ++r) {
        std::size_t i = static_cast<std::size_t>(r - 1);
        EXPECT_EQ(t.row(r), padded(i < c.screenRows.size() ? c.screenRows[i] : "")) << "row " << r;
      }
      break;
    case TableCase::Screen::atCursor:
      EXPECT_TRUE(showsRowsSomewhere(t, c.screenRows));
      break;
    case TableCase::Screen::teletype: {
      std::string lines;
      for (const std::string& row : c.screenRows) lines += row + "\n";
      EXPECT_EQ(t.terminal.teletypeOutput(), lines);
      break;
    }
    case TableCase::Screen::none:
      break;
  }
}

TEST(DefinitionFaults, TheTableReads) {
  std::vector<TableCase> cases = faultCases();
  EXPECT_GT(cases.size(), 40u);
  for (const TableCase& c : cases) {
    EXPECT_FALSE(c.checks.empty()) << c.name;
    // Only a case that stops an interview shows a screen.
    EXPECT_EQ(c.screen != TableCase::Screen::none, stopsAnInterview(c)) << c.name;
  }
}

TEST(DefinitionFaults, AnInterviewEndsOnTheScreenOfEachErrorCase) {
  for (const TableCase& c : faultCases()) {
    if (c.screen == TableCase::Screen::none) continue;
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestRun t;
    t.terminal.type("x");  // the start-up wait, for a file without questions
    std::string file = dir.write("SURVEY.DAT", c.file);
    EXPECT_EQ(endStatus([&] { runProgram(t.services(), {file, "/A=" + dir.file("RESULTS.DAT")}); }), kExitWrongInput);
    expectScreen(t, c);
  }
}

TEST(DefinitionFaults, AnInterviewReadsEachWarningCaseWithoutAFault) {
  for (const TableCase& c : faultCases()) {
    if (c.screen != TableCase::Screen::none) continue;
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestRun t;
    t.settings.definitionFileName = dir.write("SURVEY.DAT", c.file);
    EXPECT_EQ(endStatus([&] {
                readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults);
                t.console.clearScreen();  // the title screen stands in an interview run
                readQuestionSections(t.questionnaire, t.settings.definitionFileName, t.faults);
              }),
              -1)
        << t.row(1) << "\n" << t.row(2);
    EXPECT_GT(t.questionnaire.nextQuestionIndex, 1);
  }
}

}  // namespace
