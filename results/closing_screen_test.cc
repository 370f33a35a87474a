/*
 * Plays the closing screen on a scripted terminal and compares what it shows, and the results file
 * it leaves, with what is expected. The fixture sets up an interview with two answers; a test
 * changes a title, a text, a file name or the system calls, scripts a key and calls
 * showClosingScreen.
 */
#include "results/closing_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "app/interview_run.h"
#include "tests/support/test_run.h"

namespace {

// The emblem's light-shade runs: row, first column, cells.
struct ShadeRun { int row, column, cells; };
constexpr ShadeRun kEmblem[] = {
    {8, 20, 4},  {9, 17, 3},  {9, 24, 3},  {10, 14, 3}, {10, 27, 3}, {11, 12, 3}, {11, 29, 3},
    {12, 11, 3}, {12, 30, 3}, {13, 10, 3}, {13, 31, 3}, {14, 9, 4},  {14, 31, 4}, {15, 10, 3},
    {15, 31, 3}, {16, 11, 3}, {16, 21, 4}, {16, 30, 3}, {17, 13, 3}, {17, 20, 2}, {17, 24, 2},
    {17, 28, 3}, {18, 16, 4}, {18, 24, 4}, {19, 20, 4}, {19, 25, 2}, {19, 28, 2}, {20, 26, 3},
};

// The closing screen as it should stand, row by row.
std::vector<std::string> expectedScreen(int titleColumn, const std::string& titleCaps, int endColumn,
                                        const std::string& endCaps) {
  // One row more than the screen has, so that screen rows 1 to 25 serve as indices directly; row 0
  // stays unused.
  std::vector<std::string> rows(26, std::string(80, ' '));
  auto put = [&](int row, int column, const std::string& text) {
    // Columns count from 1 and string positions from 0. The text replaces as many cells as it has,
    // so a row stays 80 wide.
    rows[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  };
  put(5, titleColumn, titleCaps);
  if (!endCaps.empty()) put(6, endColumn, endCaps);
  // 0xB0 is the light shade in code page 437, one byte for one cell.
  for (const ShadeRun& run : kEmblem) put(run.row, run.column, std::string(static_cast<std::size_t>(run.cells), '\xB0'));
  put(13, 19, "Marvolen");
  put(14, 38, "Autumn 94");
  put(18, 40, "Thank you for completing this");
  put(19, 40, "Questionnaire. The results are");
  put(20, 40, "now being recorded for later");
  put(21, 40, "analysis.");
  put(23, 40, "Press any key to exit...");
  return rows;
}

// Gives each test a fresh directory and a run whose two answers make the line "7.25,1,". The tests
// can still change the settings before they show the screen.
class ClosingScreen : public ::testing::Test {
 protected:
  ClosingScreen() {
    t.settings.resultsFileName = dir.file("RESULTS.DAT");
    Questionnaire& s = t.questionnaire;
    s.title = "Canteen survey";    // 14 characters: column 33
    s.endText = "Enjoy your meal";  // 15 characters: column 32 (32.5 to the even neighbour)
    s.nextQuestionIndex = 3;
    t.interview.answers.at(1) = "7.25";
    t.interview.answers.at(2) = "1";
  }
  TempDir dir;
  TestRun t;
};

TEST_F(ClosingScreen, CellForCell) {
  bool waited = false;
  // Runs in the middle of showClosingScreen, before the key is delivered. It shows that the line
  // is in the file before the prompt is answered, which a check after the return could not tell.
  t.terminal.then([&] {
    // The key wait: the line is recorded, the screen is complete.
    EXPECT_EQ(dir.read("RESULTS.DAT"), "7.25,1,\r\n");
    // Position 39 is column 40, and the prompt is 24 characters long.
    EXPECT_EQ(t.terminal.shown().rowText(23).substr(39, 24), "Press any key to exit...");
    EXPECT_FALSE(t.terminal.shownCursorVisible());
    waited = true;
  });
  t.terminal.key(keys::kLeft);  // any key, an extended one too
  showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  // Without this the checks in the callback could be left out unnoticed.
  EXPECT_TRUE(waited);
  EXPECT_TRUE(t.terminal.scriptDone());

  std::vector<std::string> expected = expectedScreen(33, "CANTEEN SURVEY", 32, "ENJOY YOUR MEAL");
  const Page& page = t.screen();
  // Compares whole rows, so a stray character anywhere on the screen shows up, and expects the
  // same colours in all 80 columns.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(page.rowText(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
    EXPECT_TRUE(hasColours(page, row, 1, 80, 7, 1)) << "row " << row;
  }
  EXPECT_FALSE(t.console.model().cursorVisible());
  EXPECT_EQ(t.console.model().viewPage(), 0);
}

TEST_F(ClosingScreen, EmptyClosingTextLeavesRowSixBlank) {
  t.questionnaire.endText = "";
  t.terminal.type("x");
  showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(t.row(6), std::string(80, ' '));
  EXPECT_EQ(t.row(18).substr(39, 29), "Thank you for completing this");
}

TEST_F(ClosingScreen, LongTitleIsCutToEightyCharacters) {
  // Ten characters more than a row holds. They must be dropped and not run on into row 6, where
  // the closing text still has to stand at column 32.
  t.questionnaire.title = std::string(90, 'a');
  t.terminal.type("x");
  showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(t.row(5), std::string(80, 'A'));
  EXPECT_EQ(t.row(6).substr(31, 15), "ENJOY YOUR MEAL");
}

TEST_F(ClosingScreen, KeyTypedEarlierEndsTheWait) {
  // The key is waiting before the screen is shown. It must not be thrown away, and the line must
  // be recorded all the same.
  t.terminal.ahead(Key::byte('q'));
  showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_TRUE(t.terminal.scriptDone());
  EXPECT_EQ(dir.read("RESULTS.DAT"), "7.25,1,\r\n");
}

TEST_F(ClosingScreen, FailedRecordingNeverSaysPressAnyKeyToExit) {
  // The directory GONE is not there, so the file cannot be opened or created.
  t.settings.resultsFileName = dir.file("GONE/RESULTS.DAT");
  // Should the prompt come up after all, this key would end the wait, and the test would fail
  // instead of hanging.
  t.terminal.type("x");
  EXPECT_THROW(showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview)), FileFailure);
  EXPECT_EQ(t.row(23), std::string(80, ' '));
  EXPECT_EQ(t.row(18).substr(39, 29), "Thank you for completing this");
}

// A file system without locks still takes the line; the warning that says
// so waits for standard error until the terminal is given back.
TEST_F(ClosingScreen, WithoutLocksTheLineGoesInWithAWarningForLater) {
  // Refuses just the write lock, with the errno of a file system that has none to give. Other lock
  // types go on to the real call.
  struct NoLocks : FileCalls {
    int lockWhole(int fd, short type) override {
      if (type != F_WRLCK) return FileCalls::lockWhole(fd, type);
      errno = ENOLCK;
      return -1;
    }
  } noLocks;
  t.terminal.key(keys::kLeft);
  // The two empty arguments leave out the callback and the once-only check, so that the calls can
  // be passed.
  showClosingScreen(t.console, t.questionnaire, t.settings.resultsFileName, resultsLineOf(t.program, t.interview), {}, {},
                    noLocks);
  EXPECT_EQ(dir.read("RESULTS.DAT"), "7.25,1,\r\n");
  // Comparing the whole list also shows that the warning is noted once and that nothing else is.
  EXPECT_EQ(t.console.notesAfterwards(),
            std::vector<std::string>{"warning: " + t.settings.resultsFileName +
                                     ": the file system gives no locks; the line went in without one, and stations "
                                     "sharing the file may lose lines"});
  // The missing lock does not stop the screen from reaching its normal end.
  EXPECT_EQ(t.row(23).substr(39, 24), "Press any key to exit...");
}

}  // namespace
