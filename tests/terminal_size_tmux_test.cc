// The program in the window most terminals open with, 80 x 24: the
// interview shows rows 1 to 24 as an 80 x 25 window does, nothing scrolls,
// a smaller window gets a notice that swallows keys, and a terminal that
// cannot place the cursor gets no interview.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kShade = "\u2591";

// Rows 1 to 24 of a pane, the clock of row 24 masked: two panes read a
// moment apart may straddle a minute.
std::vector<std::string> topRows(TmuxSession& tmux) {
  std::vector<std::string> rows = tmux.rows();
  rows.resize(24);
  static const std::regex clock(kShade + "[0-2][0-9]:[0-5][0-9]");
  rows[23] = std::regex_replace(rows[23], clock, kShade + "hh:mm", std::regex_constants::format_first_only);
  return rows;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) text += std::to_string(i + 1) + ": " + rows[i] + "\n";
  return text;
}

// The sample in `dir`, answered in a pane of `columns` x `rows`; `term`
// set (a terminfo name) runs it under that TERM.
std::unique_ptr<TmuxSession> startSample(const TempDir& dir, int columns, int rows, const std::string& term = "") {
  dir.write("canteen.dat", sampleQuestionnaire());
  TmuxOptions options;
  options.workingDirectory = dir.path().string();
  options.columns = columns;
  options.rows = rows;
  std::vector<std::string> command = {TOVI_BINARY, "canteen.dat", "/A=canteen.res"};
  if (!term.empty()) command.insert(command.begin(), {"env", "TERM=" + term});
  return std::make_unique<TmuxSession>(command, options);
}

// The sample in two panes at once, 80 x 25 and 80 x 24, typed at alike.
struct SampleAt80x24 : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(sampleQuestionnaire().empty());
    tallPane = startSample(tall, 80, 25);
    lowPane = startSample(low, 80, 24);
    ASSERT_TRUE(tallPane->started() && lowPane->started());
  }
  // Waits for `text` on `row` in both panes, then compares rows 1 to 24.
  void expectSameScreen(int row, const std::string& text) {
    expectSameScreenWhen([&](const std::vector<std::string>& rows) {
      return rows.size() >= static_cast<std::size_t>(row) && rows[row - 1].find(text) != std::string::npos;
    });
  }
  // Waits until both panes satisfy `ready`, then compares rows 1 to 24.
  void expectSameScreenWhen(const std::function<bool(const std::vector<std::string>&)>& ready) {
    ASSERT_TRUE(tallPane->waitUntil(ready)) << tallPane->lastScreen();
    ASSERT_TRUE(lowPane->waitUntil(ready)) << "80 x 24:\n" << lowPane->lastScreen();
    std::vector<std::string> expected = topRows(*tallPane);
    // A marker or a digit may still be on its way: wait for the pane to match.
    bool same = lowPane->waitUntil([&](const std::vector<std::string>&) { return topRows(*lowPane) == expected; });
    EXPECT_TRUE(same) << "80 x 25:\n" << joined(expected) << "80 x 24:\n" << joined(topRows(*lowPane));
    EXPECT_EQ(lowPane->rows().size(), 24u);
  }
  void sendText(const std::string& text) {
    tallPane->sendText(text);
    lowPane->sendText(text);
  }
  void sendKey(const std::string& key) {
    tallPane->sendKey(key);
    lowPane->sendKey(key);
  }

  TempDir tall, low;
  std::unique_ptr<TmuxSession> tallPane, lowPane;
};

TEST_F(SampleAt80x24, WholeInterviewShowsRowsOneToTwentyFourAndScrollsNothing) {
  expectSameScreen(21, "Press any key to start");
  EXPECT_EQ(lowPane->row(5).find("STAFF CANTEEN SURVEY"), 29u);
  sendKey("Enter");
  expectSameScreen(6, " 1) How often do you eat in the staff canteen?");
  sendText("4");
  sendKey("Enter");
  expectSameScreen(6, " 2) What keeps you from eating in the canteen more often?");
  sendText("2");
  sendKey("Enter");
  expectSameScreen(8, " 4) How much would a vegetarian dish of the day make you come more often?");
  sendKey("Left");
  expectSameScreenWhen([](const std::vector<std::string>& rows) {
    return rows.size() >= 12 && rows[11] == std::string(38, ' ') + "\u2502";
  });
  sendKey("Enter");
  expectSameScreen(6, " 3) Would you come to the canteen if it opened for breakfast?");
  sendKey("F1");
  expectSameScreen(23, "Hit ANY KEY to continue...");
  sendText("x");
  expectSameScreen(6, " 3) Would you come to the canteen if it opened for breakfast?");
  sendText("1");
  sendKey("Enter");
  expectSameScreen(8, " 5) How do you rate the quality of the food?");
  sendKey("Right");
  sendKey("Right");
  sendKey("Enter");
  expectSameScreen(6, " 6) Would you like a salad bar in the canteen?");
  sendText("2");
  sendKey("Enter");
  expectSameScreen(23, "Press any key to exit...");
  EXPECT_EQ(lowPane->row(23).find("Press any key to exit..."), 39u);
  std::vector<std::string> closing = topRows(*lowPane);

  sendKey("Enter");
  EXPECT_EQ(tallPane->waitForExit(), 0);
  EXPECT_EQ(lowPane->waitForExit(), 0);
  // The last screen is left standing, unscrolled, the cursor below the
  // last row that shows anything.
  EXPECT_EQ(topRows(*lowPane), closing) << joined(topRows(*lowPane));
  EXPECT_EQ(lowPane->format("#{cursor_y}"), "23");
  EXPECT_EQ(low.read("canteen.res"), "4,2,1,4.75,5.5,2,\r\n");
  EXPECT_EQ(low.read("canteen.res"), tall.read("canteen.res"));
}

struct Resized : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux = startSample(dir, 80, 24);
    ASSERT_TRUE(tmux->started());
    ASSERT_TRUE(tmux->waitForRow(21, "Press any key to start")) << tmux->lastScreen();
  }
  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

// Shrunk to 70 x 20 in the middle of a question: the notice names both
// sizes, what is typed meanwhile answers nothing, and at 80 x 24 the
// question is back as it was.
TEST_F(Resized, SmallWindowShowsTheSizesDropsKeysAndGivesTheQuestionBack) {
  tmux->sendKey("Enter");
  ASSERT_TRUE(tmux->waitForRow(6, " 1) How often do you eat in the staff canteen?")) << tmux->lastScreen();
  tmux->sendText("2");
  ASSERT_TRUE(tmux->waitForRow(21, "Please enter your choice: 2")) << tmux->lastScreen();
  std::vector<std::string> question = topRows(*tmux);

  ASSERT_TRUE(tmux->resize(70, 20));
  ASSERT_TRUE(tmux->waitFor("70 x 20")) << tmux->lastScreen();
  EXPECT_TRUE(tmux->waitFor("80 x 24")) << tmux->lastScreen();
  // Keys typed now would finish the question and answer the next ones.
  tmux->sendKey("Enter");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  tmux->sendKey("F1");

  ASSERT_TRUE(tmux->resize(80, 24));
  ASSERT_TRUE(tmux->waitForRow(6, " 1) How often do you eat in the staff canteen?")) << tmux->lastScreen();
  EXPECT_TRUE(tmux->waitUntil([&](const std::vector<std::string>&) { return topRows(*tmux) == question; }))
      << joined(topRows(*tmux));
  // The entry still holds the 2 typed before the notice, and goes on.
  tmux->sendKey("Enter");
  ASSERT_TRUE(tmux->waitForRow(8, " 5) How do you rate the quality of the food?")) << tmux->lastScreen();
  tmux->sendKey("Enter");
  ASSERT_TRUE(tmux->waitForRow(6, " 6) Would you like a salad bar in the canteen?")) << tmux->lastScreen();
  tmux->sendText("1");
  tmux->sendKey("Enter");
  ASSERT_TRUE(tmux->waitForRow(23, "Press any key to exit...")) << tmux->lastScreen();
  tmux->sendKey("Enter");
  EXPECT_EQ(tmux->waitForExit(), 0);
  EXPECT_EQ(dir.read("canteen.res"), "2,,,,5,1,\r\n");
}

// A window too small from the start: the title screen's wait takes no key.
TEST(TerminalSize, NoticeFromTheStartTakesNoKey) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  std::unique_ptr<TmuxSession> pane = startSample(dir, 20, 5);
  TmuxSession& tmux = *pane;
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitFor("20 x 5")) << tmux.lastScreen();
  tmux.sendText(" ");
  tmux.sendText("1");
  tmux.sendKey("Enter");
  tmux.sendText("2");
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.resize(80, 24));
  ASSERT_TRUE(tmux.waitForRow(21, "Press any key to start")) << tmux.lastScreen();
  EXPECT_FALSE(tmux.exited());
  EXPECT_EQ(dir.read("canteen.res"), "");
}

// TERM=ansi has automatic margins that cannot be turned off: the frame's
// bottom-right cell still stands, and row 1 is still the frame's.
TEST(TerminalSize, BottomRightCellOfATerminalThatWouldScroll) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  std::unique_ptr<TmuxSession> pane = startSample(dir, 80, 24, "ansi");
  TmuxSession& tmux = *pane;
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(21, "Press any key to start")) << tmux.lastScreen();
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitForRow(6, " 1) How often do you eat in the staff canteen?")) << tmux.lastScreen();
  std::string shades;
  for (int i = 0; i < 80; ++i) shades += kShade;
  EXPECT_EQ(tmux.row(1), shades);
  std::vector<std::string> rows = topRows(tmux);
  EXPECT_EQ(rows[23], kShade + "hh:mm" + shades.substr(6 * kShade.size()));
}

// TERM=dumb has no cursor addressing: a message, status 1, no screen.
TEST(TerminalSize, TerminalThatCannotPlaceTheCursorGetsNoInterview) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  std::unique_ptr<TmuxSession> pane = startSample(dir, 80, 25, "dumb");
  TmuxSession& tmux = *pane;
  ASSERT_TRUE(tmux.started());
  EXPECT_EQ(tmux.waitForExit(), 1);
  EXPECT_TRUE(tmux.waitFor("an interview needs a terminal")) << tmux.lastScreen();
  EXPECT_EQ(tmux.lastScreen().find("\x1b"), std::string::npos);
  EXPECT_EQ(tmux.lastScreen().find("STAFF"), std::string::npos);
  EXPECT_EQ(dir.read("canteen.res"), "");
}

}  // namespace
