// An "Other" reply typed in a real terminal can never break its results
// line: with a separator other than the comma, a reply that holds the
// separator outside quotes, or a quote before its closing one, is refused
// like a reply with a comma; everything else is taken as before.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

TEST(OtherReplyInTmux, NoReplyBreaksItsLine) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("canteen.dat", std::regex_replace(sampleQuestionnaire(), std::regex("Separator=,"), "Separator=;"));
  TmuxOptions options;
  options.workingDirectory = dir.path().string();
  TmuxSession tmux({TOVI_BINARY, "canteen.dat", "/A=canteen.res"}, options);
  ASSERT_TRUE(tmux.started());
  auto expectRow = [&](int row, const std::string& text) {
    EXPECT_TRUE(tmux.waitForRow(row, text)) << "row " << row << " never showed " << text << "\n"
                                            << tmux.lastScreen();
  };
  expectRow(21, "Press any key to start");
  tmux.sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux.sendText("5");
  tmux.sendKey("Enter");
  expectRow(22, "    Please specify:");

  for (std::string refused : {
           "x\";1000000\";1",         // would forge a bar value of 1000000
           "he said \"hi\"; ok",      // would shift every later answer
           "fine; thanks",            // the separator alone
           "by bus, mostly",          // the comma, as ever
           "\"he said \"hi\"\"",      // a quote before the closing one
           "\"too far\"; 1",          // more after the closing quote
       }) {
    SCOPED_TRACE(refused);
    tmux.sendText(refused);
    EXPECT_TRUE(tmux.waitFor(refused)) << tmux.lastScreen();  // echoed before RETURN
    tmux.sendKey("Enter");
    expectRow(22, "    Redo from start");
    // The refused reply is gone: the prompt stands alone again.
    EXPECT_TRUE(tmux.waitUntil([](const std::vector<std::string>& rows) {
      return rows.size() >= 23 && rows[22] == "    Please specify:";
    })) << tmux.lastScreen();
  }
  // Inside quotes the separator is the reply's own.
  tmux.sendText("\"far; and slow\"");
  tmux.sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux.sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux.sendText("1");
  tmux.sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux.sendKey("Enter");
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(dir.read("canteen.res"), "\"far; and slow\";;;;5;1;\r\n");
}

}  // namespace
