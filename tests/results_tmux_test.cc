// The end of an interview on a real terminal (tmux at 80 x 25): the
// closing screen, the results line written before the last key, the
// screen left standing; and the once-only refusal of a second run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/login_name.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kTovi = TOVI_BINARY;

class ResultsTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/examples/canteen.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    dir.write("canteen.dat", text.str());
  }
  TmuxOptions here() const {
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    return options;
  }
  // Answers the sample: every day (no follow-ons), the bar left in the
  // middle, yes; returns at the closing screen's key wait.
  void answerTheSample(TmuxSession& tmux) {
    ASSERT_TRUE(tmux.waitFor("Press any key to start")) << tmux.lastScreen();
    tmux.sendText("x");
    ASSERT_TRUE(tmux.waitFor("How often do you eat in the staff canteen?")) << tmux.lastScreen();
    tmux.sendText("1");
    tmux.sendKey("Enter");
    ASSERT_TRUE(tmux.waitFor("How do you rate the quality of the food?")) << tmux.lastScreen();
    tmux.sendKey("Enter");
    ASSERT_TRUE(tmux.waitFor("Would you like a salad bar in the canteen?")) << tmux.lastScreen();
    tmux.sendText("1");
    tmux.sendKey("Enter");
    ASSERT_TRUE(tmux.waitForRow(23, "Press any key to exit...")) << tmux.lastScreen();
  }
  TempDir dir;
};

void expectClosingScreen(const std::vector<std::string>& rows) {
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[4], std::string(29, ' ') + "STAFF CANTEEN SURVEY");
  EXPECT_EQ(rows[5], std::string(15, ' ') + "THANK YOU FOR YOUR ANSWERS. ENJOY YOUR NEXT MEAL!");
  EXPECT_NE(rows[12].find("Marvolen"), std::string::npos) << rows[12];
  EXPECT_NE(rows[13].find("Autumn 94"), std::string::npos) << rows[13];
  EXPECT_EQ(rows[17].substr(rows[17].size() - 29), "Thank you for completing this");
  EXPECT_EQ(rows[18].substr(rows[18].size() - 30), "Questionnaire. The results are");
  EXPECT_EQ(rows[19].substr(rows[19].size() - 28), "now being recorded for later");
  EXPECT_EQ(rows[20], std::string(39, ' ') + "analysis.");
  EXPECT_EQ(rows[22], std::string(39, ' ') + "Press any key to exit...");
}

TEST_F(ResultsTmux, InterviewEndsWithTheClosingScreen) {
  TmuxSession tmux({kTovi, "canteen.dat", "/A=canteen.res"}, here());
  ASSERT_TRUE(tmux.started());
  answerTheSample(tmux);
  if (HasFatalFailure()) return;
  // The line is on disk while the screen still waits for the last key.
  EXPECT_EQ(dir.read("canteen.res"), "1,,,,5,1,\r\n");
  expectClosingScreen(tmux.rows());
  EXPECT_EQ(tmux.format("#{cursor_flag}"), "0");  // hidden while it waits
  // All light grey (37) on blue (44): those two colours are set once.
  std::string colours;
  for (const std::string& row : tmux.rowsWithColours()) colours += row + "\n";
  EXPECT_EQ(colours.rfind("\x1b[37m\x1b[44m", 0), 0u) << colours;
  EXPECT_EQ(colours.find('\x1b', 10), std::string::npos) << colours;
  tmux.sendKey("Left");  // any key, an arrow too
  EXPECT_EQ(tmux.waitForExit(), 0) << tmux.lastScreen();
  expectClosingScreen(tmux.rows());  // left standing after the exit
  EXPECT_EQ(dir.read("canteen.res"), "1,,,,5,1,\r\n");
}

TEST_F(ResultsTmux, OnceOnlyRefusesTheSecondRun) {
  const std::vector<std::string> command = {kTovi, "canteen.dat", "/A=canteen.res", "/N", "/U"};
  std::string login = SystemLoginName().loginName();
  if (login.empty()) GTEST_SKIP() << "this session has no login name: everyone passes the check";
  if (login.size() > 47) login.resize(47);
  {
    TmuxSession tmux(command, here());
    ASSERT_TRUE(tmux.started());
    answerTheSample(tmux);
    if (HasFatalFailure()) return;
    tmux.sendText("x");
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.lastScreen();
  }
  const std::string recorded = login + ",1,,,,5,1,\r\n";
  ASSERT_EQ(dir.read("canteen.res"), recorded);

  TmuxSession tmux(command, here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(21, "YOU HAVE ALREADY COMPLETED THIS SURVEY")) << tmux.lastScreen();
  EXPECT_EQ(tmux.row(21), std::string(39, ' ') + "YOU HAVE ALREADY COMPLETED THIS SURVEY");
  EXPECT_EQ(tmux.row(22), std::string(39, ' ') + "Please hit any key to exit...");
  EXPECT_NE(tmux.row(5).find("STAFF CANTEEN SURVEY"), std::string::npos);  // over the title screen
  tmux.sendKey("F1");  // any key
  EXPECT_EQ(tmux.waitForExit(), kExitRefused) << tmux.lastScreen();
  std::vector<std::string> rows = tmux.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "Questionnaire aborted because you are only allowed");
  EXPECT_EQ(rows[1], "to complete it once!");
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << "row " << i + 1;
  EXPECT_EQ(dir.read("canteen.res"), recorded);  // nothing added
}

// A file system without locks (every lock request fails with ENOLCK): the
// line goes in all the same, and the warning that says so comes on standard
// error once the terminal is given back, not over the closing screen.
TEST_F(ResultsTmux, WithoutLocksTheWarningFollowsTheScreen) {
  TmuxOptions options = here();
  options.environment = {std::string("LD_PRELOAD=") + TOVI_NO_LOCKS_LIBRARY,
                         "ASAN_OPTIONS=verify_asan_link_order=0"};
  TmuxSession tmux(shellCommand(shellQuoted(kTovi) + " canteen.dat /A=canteen.res 2> errors.txt"), options);
  ASSERT_TRUE(tmux.started());
  answerTheSample(tmux);
  if (HasFatalFailure()) return;
  EXPECT_EQ(dir.read("canteen.res"), "1,,,,5,1,\r\n");
  EXPECT_EQ(dir.read("errors.txt"), "");  // nothing yet while the screen is on view
  tmux.sendText("x");
  EXPECT_EQ(tmux.waitForExit(), 0) << tmux.lastScreen();
  expectClosingScreen(tmux.rows());
  EXPECT_EQ(dir.read("errors.txt"),
            "tovi: warning: canteen.res: the file system gives no locks; the line went in without one, and "
            "stations sharing the file may lose lines\n");
}

}  // namespace
