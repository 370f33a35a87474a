// Whole interviews in-process: the run sequence from the command line to
// the closing screen, on the test console, with the sample questionnaire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_program.h"
#include "tests/support/test_run.h"

namespace {

struct InterviewRun : ::testing::Test {
  void SetUp() override {
    std::string definition = sampleQuestionnaire();
    ASSERT_FALSE(definition.empty()) << "examples/canteen.dat is missing";
    dir.write("canteen.dat", definition);
  }
  // Runs the program; the pages seen at each noted point land in `seen`.
  void run() { runProgram(t.services(), {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res")}); }
  // Notes the page on view when the script reaches this point.
  void note() {
    t.terminal.then([this] {
      seen.push_back(t.terminal.shown());
      viewPages.push_back(t.console.model().viewPage());
    });
  }
  std::string results() const { return dir.read("canteen.res"); }

  TempDir dir;
  TestRun t;
  std::vector<Page> seen;
  std::vector<int> viewPages;
};

// True when `text` stands on `row` of `page` from `column` on.
::testing::AssertionResult shows(const Page& page, int row, int column, const std::string& text) {
  std::string cells = page.rowText(row).substr(static_cast<std::size_t>(column - 1), text.size());
  if (cells == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \"" << cells << "\"";
}

TEST_F(InterviewRun, SampleFromTitleToClosingScreen) {
  note();                    // 0: the start-up wait
  t.terminal.type("x");      // starts the interview
  note();                    // 1: question 01
  t.terminal.type("3\r");    // once a week or less: follow-on 02
  note();                    // 2: question 02, asked as a follow-on
  t.terminal.type("2\r");    // the choice of dishes: follow-on 04
  note();                    // 3: question 04, a bar
  t.terminal.key(keys::kRight).key(keys::kRight).type("\r");
  note();                    // 4: question 05, a bar
  t.terminal.key(keys::kLeft).type("\r");
  note();                    // 5: question 06, yes/no
  t.terminal.type("1\r");
  note();                    // 6: the closing screen
  t.terminal.type("x");
  run();

  ASSERT_EQ(seen.size(), 7u);
  // The title screen with the progress messages.
  EXPECT_TRUE(shows(seen[0], 5, 30, "STAFF CANTEEN SURVEY"));
  EXPECT_TRUE(shows(seen[0], 18, 40, "This Questionnaire could take upto"));
  // Seven bracket lines: 7 / 2 + 1 = 4.5.
  EXPECT_TRUE(shows(seen[0], 19, 40, " 4.5 minutes to complete."));
  EXPECT_TRUE(shows(seen[0], 21, 40, "Press any key to start                   "));
  EXPECT_TRUE(shows(seen[0], 22, 40, "the Questionnaire..."));
  // The frame and question 01.
  EXPECT_TRUE(shows(seen[1], 2, 30, "Staff Canteen Survey"));
  EXPECT_TRUE(shows(seen[1], 3, 14, "(Tell us what you think of the food and the service)"));
  EXPECT_TRUE(shows(seen[1], 6, 2, " 1) How often do you eat in the staff canteen?"));
  EXPECT_TRUE(shows(seen[1], 13, 5, " 5) Other"));
  EXPECT_TRUE(shows(seen[1], 24, 1, "\xB0" "09:41\xB0"));
  EXPECT_TRUE(shows(seen[2], 6, 2, " 2) What keeps you from eating in the canteen more often?"));
  EXPECT_TRUE(shows(seen[3], 8, 2, " 4) How mu"));
  EXPECT_TRUE(shows(seen[3], 13, 1, "Not at all"));
  EXPECT_TRUE(shows(seen[4], 8, 2, " 5) How do you rate the quality of the food?"));
  EXPECT_TRUE(shows(seen[5], 6, 2, " 6) Would you like a salad bar in the canteen?"));
  // The closing screen.
  EXPECT_TRUE(shows(seen[6], 23, 40, "Press any key to exit..."));
  for (int page : viewPages) EXPECT_EQ(page, 0);
  EXPECT_EQ(t.terminal.bells(), 0);
  EXPECT_EQ(results(), "3,2,,5.5,4.75,1,\r\n");
  EXPECT_TRUE(t.terminal.scriptDone());
}

TEST_F(InterviewRun, OtherReplyAndFollowOnOfTheLastOption) {
  t.terminal.type("x");
  t.terminal.type("4\r");    // never: follow-ons 02 and 03
  t.terminal.type("5\r");    // 02: "Other"
  t.terminal.type("  too far, from my desk\r\"too far, from my desk\"\r");
  t.terminal.type("2\r");    // 03: no breakfast
  t.terminal.type("\r");     // 05: the middle
  t.terminal.type("0\r2\r"); // 06: a wrong number, then no
  t.terminal.type("x");
  run();
  EXPECT_EQ(results(), "4,\"too far, from my desk\",2,,5,2,\r\n");
  EXPECT_TRUE(t.terminal.scriptDone());
}

TEST_F(InterviewRun, FOneOnTheStartUpWaitStartsTheInterview) {
  t.terminal.key(keys::kF1);  // not armed yet: an ordinary key
  note();
  t.terminal.type("1\r\r1\rx");
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(shows(seen[0], 6, 2, " 1) How often do you eat in the staff canteen?"));
  EXPECT_EQ(viewPages[0], 0);
  EXPECT_EQ(t.terminal.bells(), 0);
  EXPECT_EQ(results(), "1,,,,5,1,\r\n");
}

TEST_F(InterviewRun, FOneBeforeTheFirstQuestion) {
  // F1 typed right after the start key comes in while the frame is being
  // drawn: the hint runs with no question on screen yet.
  t.terminal.type("x").ahead(keys::kF1);
  note();
  t.terminal.type("q");  // closes the hint page
  note();
  t.terminal.type("1\r\r1\rx");
  run();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(viewPages[0], 1);
  EXPECT_TRUE(shows(seen[0], 2, 30, "Staff Canteen Survey"));
  EXPECT_TRUE(shows(seen[0], 23, 1, "Hit ANY KEY to continue..."));
  for (int row = 5; row <= 22; ++row) EXPECT_EQ(seen[0].rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(t.terminal.bells(), 0);
  // The frame and the first question came after it, untouched.
  EXPECT_EQ(viewPages[1], 0);
  EXPECT_TRUE(shows(seen[1], 6, 2, " 1) How often do you eat in the staff canteen?"));
  EXPECT_TRUE(shows(seen[1], 1, 1, "\xB0\xB0\xB0"));
  EXPECT_EQ(results(), "1,,,,5,1,\r\n");
}

TEST_F(InterviewRun, FOneTypedOnTheTitleScreenIsAnOrdinaryKey) {
  // The start key and F1 typed at once, before the hint key is armed: F1
  // reaches the first question as an ordinary key, which ignores it.
  t.terminal.ahead(Key::byte('x')).ahead(keys::kF1);
  note();
  t.terminal.type("1\r\r1\rx");
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(viewPages[0], 0);
  EXPECT_TRUE(shows(seen[0], 6, 2, " 1) How often do you eat in the staff canteen?"));
  EXPECT_EQ(t.terminal.bells(), 0);
  EXPECT_EQ(results(), "1,,,,5,1,\r\n");
}

TEST_F(InterviewRun, FOneDuringAQuestionShowsItsHint) {
  t.terminal.type("x").key(keys::kF1);
  note();
  t.terminal.type("q1\r\r1\rx");
  run();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(viewPages[0], 1);
  EXPECT_TRUE(shows(seen[0], 5, 1, "OPTIONS question type:"));
  EXPECT_TRUE(shows(seen[0], 20, 1, "Hint for this question..."));
  EXPECT_TRUE(shows(seen[0], 21, 1, "Count a normal working week."));
  EXPECT_EQ(t.terminal.bells(), 1);
  EXPECT_EQ(results(), "1,,,,5,1,\r\n");
}

TEST_F(InterviewRun, FOneOnTheClosingScreenIsAnOrdinaryKey) {
  t.terminal.type("x1\r\r1\r");
  note();
  t.terminal.key(keys::kF1);
  run();
  EXPECT_TRUE(shows(seen[0], 23, 40, "Press any key to exit..."));
  EXPECT_EQ(t.terminal.bells(), 0);
  EXPECT_EQ(t.console.model().viewPage(), 0);
  EXPECT_TRUE(t.terminal.scriptDone());
  EXPECT_EQ(results(), "1,,,,5,1,\r\n");
}

}  // namespace
