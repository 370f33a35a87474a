// The table of faulty definition files, tests/data/definition_faults.txt,
// as an interview meets them and as the author's check reports them: each
// case with an error ends the interview on its screen and is an error line
// of the check; each case with only warnings reads without a fault. The
// route maps of tests/data/definition_routes.txt likewise.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "tests/support/case_table.h"
#include "tests/support/test_run.h"

namespace {

std::vector<TableCase> tableCases(const std::string& name) {
  return readCaseTable(std::string(TOVI_SOURCE_DIR) + "/tests/data/" + name);
}
std::vector<TableCase> faultCases() { return tableCases("definition_faults.txt"); }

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

// Runs tovi --check with `options` on the case's file, written as
// SURVEY.DAT; returns the exit status and the output.
int runCheck(const TableCase& c, const TableCase::Check& check, const TempDir& dir, std::string& output) {
  TestRun t;
  std::string file = dir.write("SURVEY.DAT", c.file);
  std::vector<std::string> arguments = {"--check"};
  arguments.insert(arguments.end(), check.options.begin(), check.options.end());
  arguments.push_back(file);
  int status = endStatus([&] { runProgram(t.services(), arguments); });
  output = t.terminal.teletypeOutput();
  EXPECT_FALSE(t.console.screenMode());
  return status == -1 ? 0 : status;
}

void expectChecks(const std::vector<TableCase>& cases) {
  for (const TableCase& c : cases) {
    for (const TableCase::Check& check : c.checks) {
      SCOPED_TRACE(c.name + " (table line " + std::to_string(c.tableLine) + ")");
      TempDir dir;
      std::string output;
      int status = runCheck(c, check, dir, output);
      std::string expected;
      for (const std::string& line : withFileName(check.lines, dir.file("SURVEY.DAT"))) expected += line + "\n";
      EXPECT_EQ(output, expected);
      EXPECT_EQ(status, check.status);
      // Nothing is created: the directory holds the definition file only.
      int files = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
      EXPECT_EQ(files, 1);
    }
  }
}

TEST(DefinitionFaults, TheCheckReportsEachCase) { expectChecks(faultCases()); }

TEST(DefinitionRoutes, TheCheckDrawsEachRouteMap) { expectChecks(tableCases("definition_routes.txt")); }

}  // namespace
