// Keys the keyboard model has no name for (Shift-F1, Ctrl-Left, Alt with a
// letter), sent by a real terminal: each counts wherever any key counts and
// types nothing where only particular keys act.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

TEST(ModifiedKeysInTmux, CountAsAnyKeyAndTypeNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  TmuxOptions options;
  options.workingDirectory = dir.path().string();
  TmuxSession tmux({TOVI_BINARY, "canteen.dat", "/A=canteen.res"}, options);
  ASSERT_TRUE(tmux.started());
  auto expectRow = [&](int row, const std::string& text) {
    EXPECT_TRUE(tmux.waitForRow(row, text)) << "row " << row << " never showed " << text << "\n"
                                            << tmux.lastScreen();
  };
  expectRow(21, "Press any key to start");

  // Shift-F1 starts the questionnaire.
  tmux.sendKey("S-F1");
  expectRow(6, " 1) How often do you eat in the staff canteen?");

  // In the entry they are passed over: only the digit shows.
  tmux.sendKey("M-3");
  tmux.sendKey("C-Left");
  tmux.sendText("2");
  expectRow(21, "Please enter your choice: 2");
  EXPECT_EQ(tmux.row(21), "    Please enter your choice: 2");

  // Ctrl-Left closes the hint page.
  tmux.sendKey("F1");
  expectRow(23, "Hit ANY KEY to continue...");
  tmux.sendKey("C-Left");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux.sendKey("Enter");

  // On a bar they move nothing.
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux.sendKey("M-K");
  tmux.sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux.sendText("1");
  tmux.sendKey("Enter");

  // Alt-x ends the closing screen.
  expectRow(23, "Press any key to exit...");
  tmux.sendKey("M-x");
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(dir.read("canteen.res"), "2,,,,5,1,\r\n");
}

}  // namespace
