/*
 * Runs askBarQuestion against a scripted terminal and compares whole screens, stored answers and
 * key wait times with what is expected. Most tests queue keys and callbacks first, then call the
 * question, which uses up the script until RETURN ends it; a callback runs during a wait and sees
 * the screen as drawn for that pass. barScreen builds the expected picture on top of the
 * interview's frame, so a stray change outside the question's rows is noticed too. The wait tests
 * use their own terminal and clock, in order to control and record the time limits.
 */
#include "screens/bar_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/hint_page.h"
#include "tests/support/interview_screen.h"
#include "tests/support/questionnaire_builder.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

// The 41 cells of columns 20 to 60, one code page 437 byte each: the left end, then ten groups of
// four cells. A group is one unit of the answer and a cell a quarter, so 40 steps span 0 to 10.
const std::string kScale =
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4";
const std::string kMarker = " \xB3 ";

// The bar screen with the marker at `marker`, over the frame.
ExpectedScreen barScreen(const Page& frame, int marker) {
  // Starts from the frame, so rows the question does not own must look as they did before it.
  ExpectedScreen expected(frame);
  // The fill comes first, as it would wipe the texts. The marker is three cells wide, so it starts
  // one column to the left of its place.
  expected.fill(5, 23, ' ', 7, 1)
      .text(8, 2, " 5) How do you rate the food?", 7, 1)
      .text(13, 1, "Poor", 7, 1)
      .text(13, 20, kScale, 7, 1)
      .text(13, 62, "Excellent", 7, 1)
      .text(17, 6, "Move the lines left and right with the arrow keys, to a position", 7, 1)
      .text(18, 6, "between the extremes shown that best matches your assessment.", 7, 1)
      .text(20, 6, "Then hit RETURN to continue.", 7, 1)
      .text(12, marker - 1, kMarker, 7, 1)
      .text(14, marker - 1, kMarker, 7, 1)
      .text(24, 2, "09:41", 7, 1);
  return expected;
}

// Prepares a run with the interview's frame drawn and one bar question. `position` is the place in
// the questionnaire, which the answers are stored by; 5 is the number shown on screen.
struct BarQuestion : ::testing::Test {
  void SetUp() override {
    frame = startInterview(t);
    position = QuestionnaireBuilder(t.questionnaire).bar(5, "How do you rate the food?", "Poor", "Excellent");
  }
  TestRun t;
  Page frame;
  int position = 0;
};

TEST_F(BarQuestion, ScreenWhileWaiting) {
  Page waiting;
  // Starts as true, so the check for a hidden cursor fails if the callback never runs.
  bool cursorShown = true;
  t.terminal.then([&] {
    waiting = t.screen();
    cursorShown = t.console.model().cursorVisible();
  });
  t.terminal.type("\r");
  askBarQuestion(t.screens, position);
  EXPECT_TRUE(sameCells(barScreen(frame, 40).page(), waiting));
  EXPECT_FALSE(cursorShown);
  // The screen stays as it was when the question returns.
  EXPECT_TRUE(sameCells(barScreen(frame, 40).page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(position), "5");
}

// The answer is (marker - 20) / 4, written without a leading zero: column 23 gives 3 / 4, stored
// as ".75", and column 42 gives 22 / 4, stored as "5.5". More key presses than there are columns
// leave the marker at 20 or 60.
TEST_F(BarQuestion, AnswerForEachMarkerPlace) {
  struct Case {
    std::vector<Key> keys;
    std::string answer;
    int marker;
  };
  auto times = [](Key key, int n) { return std::vector<Key>(static_cast<std::size_t>(n), key); };
  // The capitals move the marker like the arrow keys, whose codes end in the same bytes; the small
  // letters in the cases do not.
  const Key K = Key::byte('K');
  const Key M = Key::byte('M');
  const Case cases[] = {
      {{}, "5", 40},
      {times(keys::kLeft, 1), "4.75", 39},
      {times(keys::kLeft, 16), "1", 24},
      {times(keys::kLeft, 17), ".75", 23},
      {times(keys::kLeft, 18), ".5", 22},
      {times(keys::kLeft, 19), ".25", 21},
      {times(keys::kLeft, 20), "0", 20},
      {times(keys::kLeft, 35), "0", 20},
      {times(keys::kLeft, 15), "1.25", 25},
      {times(keys::kRight, 2), "5.5", 42},
      {times(keys::kRight, 4), "6", 44},
      {times(keys::kRight, 19), "9.75", 59},
      {times(keys::kRight, 20), "10", 60},
      {times(keys::kRight, 33), "10", 60},
      {times(K, 1), "4.75", 39},
      {times(M, 3), "5.75", 43},
      {{Key::byte('k'), Key::byte('m'), Key::byte('x'), Key::byte(' '), keys::kEscape, keys::kBackspace}, "5", 40},
      {{keys::kLeft, keys::kLeft, keys::kRight, Key::ext(72), Key::ext(80)}, "4.75", 39},
  };
  for (const Case& c : cases) {
    // A separate run for each case, so the marker's path is drawn on a fresh frame and not over
    // the last case's screen.
    TestRun run;
    Page frameOnly = startInterview(run);
    int q = QuestionnaireBuilder(run.questionnaire).bar(5, "How do you rate the food?", "Poor", "Excellent");
    for (const Key& key : c.keys) run.terminal.key(key);
    run.terminal.type("\r");
    askBarQuestion(run.screens, q);
    EXPECT_EQ(run.interview.answers.at(q), c.answer) << c.marker;
    // The old marker is wiped: only the one at the final place stands.
    EXPECT_TRUE(sameCells(barScreen(frameOnly, c.marker).page(), run.screen())) << c.marker;
  }
}

TEST_F(BarQuestion, AskedAgainStartsInTheMiddleAndReplacesTheAnswer) {
  t.terminal.key(keys::kRight).type("\r");
  askBarQuestion(t.screens, position);
  EXPECT_EQ(t.interview.answers.at(position), "5.25");
  // From the middle, one step left gives column 39 and 4.75. Had the marker stayed at 41, the same
  // key would give "5".
  t.terminal.key(keys::kLeft).type("\r");
  askBarQuestion(t.screens, position);
  EXPECT_EQ(t.interview.answers.at(position), "4.75");
}

// The prompt wraps within 74 columns from column 6, the end texts within 18 columns from 1 and
// from 62. At its outermost places the marker covers 19 to 21 or 59 to 61, so it never touches a
// second line of an end text, although both stand in row 14.
TEST(BarQuestionTexts, LongTextsWrapAndStayClearOfTheMarker) {
  TestRun t;
  Page frame = startInterview(t);
  std::string prompt = "How well does the canteen serve those of us who start work early in the morning, say before seven?";
  int q = QuestionnaireBuilder(t.questionnaire).bar(12, prompt, "Not at all well served", "Very well served indeed");
  // Five more than the 20 steps to the left end, the place where the marker comes closest to the
  // left text.
  for (int i = 0; i < 25; ++i) t.terminal.key(keys::kLeft);
  t.terminal.type("\r");
  askBarQuestion(t.screens, q);
  ExpectedScreen expected(frame);
  expected.fill(5, 23, ' ', 7, 1)
      .text(8, 2, "12) How well does the canteen serve those of us who start work early in the", 7, 1)
      .text(9, 6, "morning, say before seven?", 7, 1)
      .text(13, 1, "Not at all well", 7, 1)
      .text(14, 1, "served", 7, 1)
      .text(13, 20, kScale, 7, 1)
      .text(13, 62, "Very well served", 7, 1)
      .text(14, 62, "indeed", 7, 1)
      .text(17, 6, "Move the lines left and right with the arrow keys, to a position", 7, 1)
      .text(18, 6, "between the extremes shown that best matches your assessment.", 7, 1)
      .text(20, 6, "Then hit RETURN to continue.", 7, 1)
      .text(12, 19, kMarker, 7, 1)
      .text(14, 19, kMarker, 7, 1)
      .text(24, 2, "09:41", 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(q), "0");
}

TEST_F(BarQuestion, ClockKeepsUpWhileWaiting) {
  std::vector<std::string> clocks;
  // Reads the five clock cells as they stand during a wait.
  auto look = [&] { clocks.push_back(cellsText(t.screen(), 24, 2, 6)); };
  // Each step of the script takes up one wait that ends without a key, after which the bar is
  // drawn again. A look that follows a change of the clock therefore sees the new time, though no
  // key was pressed.
  t.terminal.then(look)
      .then([&] { t.clock.set({9, 42}); })
      .then(look)
      .then([&] { t.clock.set({10, 0}); })
      .then(look)
      .then(look)
      .type("\r");
  askBarQuestion(t.screens, position);
  EXPECT_EQ(clocks, (std::vector<std::string>{"09:41", "09:42", "10:00", "10:00"}));
}

// A terminal that notes how long each key wait may take.
class TimedTerminal : public ScriptedTerminal {
 public:
  std::vector<Key> readKeys(std::optional<std::chrono::milliseconds> timeout) override {
    // Noted before the call is passed on, so the script runs as it would on the plain terminal.
    timeouts.push_back(timeout);
    return ScriptedTerminal::readKeys(timeout);
  }
  std::vector<std::optional<std::chrono::milliseconds>> timeouts;
};

// A clock whose minute changes after a set time.
class MinuteClock : public Clock {
 public:
  TimeOfDay now() const override { return {9, 41}; }
  // Does not count down: each pass of a case gets the same time left, and so must ask for the same
  // wait.
  std::chrono::milliseconds untilNextMinute() const override { return left; }
  std::chrono::milliseconds left{0};
};

TEST(BarQuestionWait, BlocksForAKeyButNeverPastTheNextMinuteOrASecond) {
  struct Case { int untilNextMinute; int longestWait; };
  // With 59000 ms left the limit of one second applies; with 400 or 5 the wait ends at the change
  // of the minute.
  for (const Case& c : {Case{59000, 1000}, {1000, 1000}, {400, 400}, {5, 5}}) {
    TimedTerminal terminal;
    Console console(terminal);
    MinuteClock clock;
    clock.left = std::chrono::milliseconds(c.untilNextMinute);
    Questionnaire questionnaire;
    Interview interview;
    // Put together by hand, because the question has to run on this terminal and this clock.
    InterviewScreen screens{console, clock, questionnaire, interview};
    int q = QuestionnaireBuilder(questionnaire).bar(1, "Prompt", "Lo", "Hi");
    terminal.then([] {}).then([] {}).type("\r");
    askBarQuestion(screens, q);
    // Only waits longer than zero are counted; reads with a zero timeout merely look for keys and
    // do not block.
    int blocking = 0;
    for (const auto& timeout : terminal.timeouts) {
      ASSERT_TRUE(timeout.has_value()) << "a bar question never waits for ever";
      EXPECT_LE(timeout->count(), c.longestWait);
      if (timeout->count() > 0) ++blocking;
    }
    // Three passes (two without a key, one with RETURN), each one wait.
    EXPECT_EQ(blocking, 3);
    for (const auto& timeout : terminal.timeouts) {
      if (timeout->count() > 0) {
        // The wait must also be no shorter than allowed, or the loop would wake and redraw more
        // often than needed.
        EXPECT_EQ(timeout->count(), c.longestWait);
      }
    }
  }
}

// Opens the hint page in the middle of the question, with the marker moved two places to column
// 42, and checks that screen and marker are the same once it closes.
TEST_F(BarQuestion, HintLeavesTheMarkerWhereItWas) {
  // Set by hand here, as the test calls the question directly and showHint is given nothing but
  // the interview screen.
  t.interview.currentQuestionIndex = position;
  t.console.armHintKey([this] { showHint(t.screens); });
  Page beforeHint;
  bool hintOnView = false;
  t.terminal.key(keys::kRight).key(keys::kRight).then([&] { beforeHint = t.screen(); });
  // F1 runs the armed callback within the key wait. The hint is on view page 1 until "x" closes
  // it.
  t.terminal.key(keys::kF1).then([&] { hintOnView = t.console.model().viewPage() == 1; }).type("x");
  Page afterHint;
  // One more step after the hint leads from 42 to 43, and 23 / 4 is 5.75. A marker put back to the
  // middle would end at 5.25.
  t.terminal.then([&] { afterHint = t.screen(); }).key(keys::kRight).type("\r");
  askBarQuestion(t.screens, position);
  EXPECT_TRUE(hintOnView);
  EXPECT_TRUE(sameCells(beforeHint, afterHint));
  EXPECT_TRUE(sameCells(barScreen(frame, 42).page(), afterHint));
  // The key that closed the hint page did not reach the question.
  EXPECT_EQ(t.interview.answers.at(position), "5.75");
}

}  // namespace
