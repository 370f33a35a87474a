// The sample questionnaire answered in a real terminal: the built binary
// inside tmux, typed at with real key strings, read back as the pane
// shows it (glyphs included).
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

// A pane row split into its cells, one UTF-8 character each, so columns
// count as on the screen.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < row.size();) {
    unsigned char lead = static_cast<unsigned char>(row[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(row.substr(i, length));
    i += length;
  }
  out.resize(80, " ");  // tmux drops trailing blanks
  return out;
}

// The text from `column` (1-based) to `column` + `count` - 1 of a pane row.
std::string span(const std::string& row, int column, int count) {
  std::vector<std::string> c = cells(row);
  std::string text;
  for (int i = column; i < column + count && i <= 80; ++i) text += c[static_cast<std::size_t>(i - 1)];
  return text;
}

std::string repeated(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

const std::string kShade = "\u2591";

struct InterviewInTmux : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::string definition = sampleQuestionnaire();
    ASSERT_FALSE(definition.empty());
    dir.write("canteen.dat", definition);
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    tmux = std::make_unique<TmuxSession>(
        std::vector<std::string>{TOVI_BINARY, "canteen.dat", "/A=canteen.res"}, options);
    ASSERT_TRUE(tmux->started());
    ASSERT_TRUE(tmux->waitForRow(21, "Press any key to start")) << tmux->lastScreen();
  }
  // Waits for `text` on `row`, failing the test with the screen otherwise.
  void expectRow(int row, const std::string& text) {
    EXPECT_TRUE(tmux->waitForRow(row, text)) << "row " << row << " never showed " << text << "\n"
                                              << tmux->lastScreen();
  }
  std::string results() const { return dir.read("canteen.res"); }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(InterviewInTmux, SampleAnsweredWithArrowsDigitsBackspaceAndReturn) {
  // The title screen: the title in capitals, the emblem in light shade.
  EXPECT_EQ(span(tmux->row(5), 30, 20), "STAFF CANTEEN SURVEY");
  EXPECT_EQ(span(tmux->row(8), 20, 4), repeated(kShade, 4));
  EXPECT_EQ(span(tmux->row(13), 19, 8), "Marvolen");
  EXPECT_EQ(span(tmux->row(19), 40, 25), " 4.5 minutes to complete.");

  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  // The frame: shaded rows with the title and the subtitle, the clock.
  EXPECT_EQ(tmux->row(1), repeated(kShade, 80));
  EXPECT_EQ(span(tmux->row(2), 1, 29), repeated(kShade, 29));
  EXPECT_EQ(span(tmux->row(2), 30, 20), "Staff Canteen Survey");
  EXPECT_EQ(span(tmux->row(3), 14, 52), "(Tell us what you think of the food and the service)");
  EXPECT_TRUE(std::regex_match(span(tmux->row(24), 1, 7), std::regex(kShade + "[0-2][0-9]:[0-5][0-9]" + kShade)))
      << tmux->row(24);
  EXPECT_EQ(span(tmux->row(13), 5, 9), " 5) Other");
  EXPECT_EQ(span(tmux->row(21), 5, 26), "Please enter your choice: ");

  // A wrong number, taken back with backspace, then 3: follow-on 02.
  tmux->sendText("7");
  expectRow(21, "Please enter your choice: 7");
  tmux->sendKey("BSpace");
  tmux->sendText("3");
  expectRow(21, "Please enter your choice: 3");
  tmux->sendKey("Enter");
  expectRow(6, " 2) What keeps you from eating in the canteen more often?");
  tmux->sendText("2");
  tmux->sendKey("Enter");

  // Question 04, a bar: the scale and the marker glyphs.
  expectRow(8, " 4) How much would a vegetarian dish of the day make you come more often?");
  EXPECT_EQ(span(tmux->row(13), 20, 41),
            "\u251C" + repeated("\u2500\u2500\u2500\u253C", 9) + "\u2500\u2500\u2500\u2524");
  EXPECT_EQ(span(tmux->row(12), 39, 3), " \u2502 ");
  EXPECT_EQ(span(tmux->row(14), 39, 3), " \u2502 ");
  tmux->sendKey("Right");
  tmux->sendKey("Right");
  EXPECT_TRUE(tmux->waitUntil([](const std::vector<std::string>& rows) {
    return rows.size() >= 12 && span(rows[11], 41, 3) == " \u2502 ";
  })) << tmux->lastScreen();
  EXPECT_EQ(span(tmux->row(12), 39, 2), "  ");
  tmux->sendKey("Enter");

  // Question 05, a bar: one step left.
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux->sendKey("Left");
  EXPECT_TRUE(tmux->waitUntil([](const std::vector<std::string>& rows) {
    return rows.size() >= 12 && span(rows[11], 38, 3) == " \u2502 ";
  })) << tmux->lastScreen();
  tmux->sendKey("Enter");

  // Question 06, yes/no: RETURN alone is refused.
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendKey("Enter");
  expectRow(20, "    PLEASE ENTER 1 for Yes OR 2 for No");
  tmux->sendText("2");
  tmux->sendKey("Enter");

  // The closing screen.
  expectRow(23, "Press any key to exit...");
  EXPECT_EQ(span(tmux->row(18), 40, 29), "Thank you for completing this");
  tmux->sendKey("Enter");
  EXPECT_EQ(tmux->waitForExit(), 0);
  EXPECT_EQ(results(), "3,2,,5.5,4.75,2,\r\n");
}

TEST_F(InterviewInTmux, OtherReplyTypedInTheTerminal) {
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("5");
  tmux->sendKey("Enter");
  expectRow(22, "    Please specify:");
  tmux->sendText("by bus, mostly");
  tmux->sendKey("Enter");
  expectRow(22, "    Redo from start");
  expectRow(23, "    Please specify:");
  tmux->sendText("\"by bus, mostly\"");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux->sendKey("Enter");
  EXPECT_EQ(tmux->waitForExit(), 0);
  EXPECT_EQ(results(), "\"by bus, mostly\",,,,5,1,\r\n");
}

TEST_F(InterviewInTmux, FOneOpensAndClosesTheHintPage) {
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("2");
  expectRow(21, "Please enter your choice: 2");
  tmux->sendKey("F1");
  expectRow(23, "Hit ANY KEY to continue...");
  EXPECT_EQ(span(tmux->row(5), 1, 22), "OPTIONS question type:");
  EXPECT_EQ(span(tmux->row(20), 1, 25), "Hint for this question...");
  EXPECT_EQ(span(tmux->row(21), 1, 28), "Count a normal working week.");
  EXPECT_EQ(span(tmux->row(2), 30, 20), "Staff Canteen Survey");
  EXPECT_EQ(tmux->row(24), "");
  tmux->sendText("x");
  // The question is back as it was, the digit still in its cell, and the
  // closing key was not typed into the entry.
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  EXPECT_EQ(span(tmux->row(21), 5, 28), "Please enter your choice: 2 ");
  EXPECT_EQ(span(tmux->row(1), 1, 3), repeated(kShade, 3));
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  // F1 during a bar question shows its own hint.
  tmux->sendKey("F1");
  expectRow(5, "BAR question type:");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  EXPECT_EQ(span(tmux->row(12), 39, 3), " \u2502 ");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux->sendKey("F1");  // an ordinary key here
  EXPECT_EQ(tmux->waitForExit(), 0);
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
}

}  // namespace
