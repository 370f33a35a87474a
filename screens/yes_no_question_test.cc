/*
 * Runs the yes/no question against a scripted terminal and compares the whole screen, cell by
 * cell, with an expected page. That page starts from the frame startInterview returns and gets the
 * question's texts laid over it. The keys have to be scripted before the question is asked,
 * because the call returns only after a good answer.
 */
#include "screens/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/interview_screen.h"
#include "tests/support/questionnaire_builder.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

// The blank fill comes first, since the texts are laid over it. An empty `row7` stands for a
// prompt that fits on one row.
ExpectedScreen yesNoScreen(const Page& frame, const std::string& row6, const std::string& row7 = "") {
  ExpectedScreen expected(frame);
  expected.fill(5, 23, ' ', 7, 1)
      .text(6, 2, row6, 7, 1)
      .text(7, 6, row7, 7, 1)
      .text(9, 5, " 1) Yes", 7, 1)
      .text(10, 5, " 2) No", 7, 1)
      .text(19, 5, "Please enter your choice: ", 7, 1)
      .text(24, 2, "09:41", 7, 1);
  return expected;
}

TEST(YesNoQuestion, ScreenCellForCell) {
  TestRun t;
  Page frame = startInterview(t);
  int q = QuestionnaireBuilder(t.questionnaire).yesNo(7, "Do you eat in the canteen every day?");
  Page waiting;
  // The callback comes before the keys in the script, so `waiting` holds the screen with the entry
  // still empty.
  t.terminal.then([&] { waiting = t.screen(); }).type("1\r");
  askYesNoQuestion(t.screens, q);
  EXPECT_TRUE(sameCells(yesNoScreen(frame, " 7) Do you eat in the canteen every day?").page(), waiting));
  ExpectedScreen after = yesNoScreen(frame, " 7) Do you eat in the canteen every day?");
  after.text(19, 31, "1", 7, 1);
  EXPECT_TRUE(sameCells(after.page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(q), "1");
}

TEST(YesNoQuestion, AnswersAndTheErrorLine) {
  struct Case {
    std::string keys;
    std::string answer;
    bool errorLine;
    std::string shown;  // the digits of the last attempt
  };
  // "02" is stored as "2" though the cells show both digits. "12" is refused as a number, not
  // taken as 1 followed by 2. In the last case the backspace removes the x before RETURN, so no
  // error line appears.
  const Case cases[] = {
      {"1\r", "1", false, "1"},    {"2\r", "2", false, "2"},   {"02\r", "2", false, "02"},
      {"\r1\r", "1", true, "1"},   {"0\r2\r", "2", true, "2"}, {"3\r1\r", "1", true, "1"},
      {"12\r2\r", "2", true, "2"}, {"x\b2\r", "2", false, "2"},
  };
  for (const Case& c : cases) {
    TestRun t;
    Page frame = startInterview(t);
    int q = QuestionnaireBuilder(t.questionnaire).yesNo(12, "Hot meal?");
    t.terminal.type(c.keys);
    askYesNoQuestion(t.screens, q);
    EXPECT_EQ(t.interview.answers.at(q), c.answer) << c.keys;
    // The error line stays after a good answer; the entry's cells show
    // only the last attempt.
    ExpectedScreen expected = yesNoScreen(frame, "12) Hot meal?");
    expected.text(19, 31, c.shown, 7, 1);
    if (c.errorLine) expected.text(20, 5, "PLEASE ENTER 1 for Yes OR 2 for No", 7, 1);
    EXPECT_TRUE(sameCells(expected.page(), t.screen())) << c.keys;
    // Keys left over would mean that an answer was accepted too early.
    EXPECT_TRUE(t.terminal.scriptDone()) << c.keys;
  }
}

TEST(YesNoQuestion, LongPromptContinuesOnRow7) {
  TestRun t;
  Page frame = startInterview(t);
  // The outer spaces must not show. The first row holds 73 characters; " evening?" would make 82,
  // more than the 74 allowed.
  std::string prompt = "   Would you use the canteen more often if it stayed open until eight in the evening?  ";
  int q = QuestionnaireBuilder(t.questionnaire).yesNo(3, prompt);
  t.terminal.type("2\r");
  askYesNoQuestion(t.screens, q);
  ExpectedScreen expected =
      yesNoScreen(frame, " 3) Would you use the canteen more often if it stayed open until eight in the", "evening?");
  expected.text(19, 31, "2", 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

TEST(YesNoQuestion, DrawsOverTheQuestionBefore) {
  TestRun t;
  Page frame = startInterview(t);
  QuestionnaireBuilder build(t.questionnaire);
  int q1 = build.yesNo(1, "First question with a long prompt that needs two rows to be shown on the screen here");
  int q2 = build.yesNo(2, "Second");
  // The 5 brings up the error line and 1 answers the first question, so the second has to clear a
  // wrapped prompt, an error line and an old digit.
  t.terminal.type("5\r1\r2\r");
  askYesNoQuestion(t.screens, q1);
  askYesNoQuestion(t.screens, q2);
  ExpectedScreen expected = yesNoScreen(frame, " 2) Second");
  expected.text(19, 31, "2", 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

}  // namespace
