/*
 * Checks showHint first by calling it directly, then through the armed F1 key while a question
 * waits for input, and last with F1 arriving in the middle of drawing. Expected pages are built
 * cell by cell and compared with what the terminal shows. The hint page is on view only while
 * showHint waits for a key, so the tests capture it in callbacks queued before the closing key.
 * After that key they check that the question page, its cursor or its colours are as the
 * interrupted code needs them, and that the answer is still read correctly.
 */
#include "screens/hint_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/bar_question.h"
#include "screens/options_question.h"
#include "screens/screen_layout.h"
#include "screens/yes_no_question.h"
#include "tests/support/interview_screen.h"
#include "tests/support/questionnaire_builder.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

const char kShade = '\xB0';
// Shorter than the 80 cells of a help field, so an expected row needs the padding that helpField
// adds.
const std::string kHelp = "Think of the last five times you ate there.";

// The type help texts, from row 5 on ("" leaves the row as it is).
const std::vector<std::string> kBarHelp = {
    "BAR question type:",
    "",
    "To complete a BAR question, first consider the two extremes presented",
    "(these are shown at the left and right side of the central markers).",
    "Then decide to what extent your response to the question posed compares",
    "with these extremes.  Then move the bars, using the left and right arrow",
    "keys, to the position between the extremes that matches this response.",
    "",
    "For example, if you feel your response to the question is no nearer one",
    "extreme than another, position the lines in the middle of the chart.",
    "If you consider you totally agree with one extreme, move the lines",
    "all the way over to that extreme.",
    "",
    "When you have finished, hit the RETURN key to continue on to the next",
    "question.",
    "",
};
// The closing empty string counts as a row: the question's own help text is expected on the row
// after the list, here 5 + 11 = 16.
const std::vector<std::string> kOptionsHelp = {
    "OPTIONS question type:",
    "",
    "An Options question presents you with a number of options to chose from.",
    "Simply enter the number of the option you most agree with, followed by the",
    "return key.",
    "",
    "If you don't agree with any option, select the number equating to 'Other',",
    "you will then be given the prompt to specify what 'other' you do agree with.",
    "Your own choice should be entered as plain text - spaces etc. are allowed.",
    "When you are happy with the result, hit return to continue.",
    "",
};
const std::vector<std::string> kYesNoHelp = {
    "YES/NO OPTIONS question type:",
    "",
    "Yes/no questions are a little like Option questions - you are presented",
    "with options to select, and you enter the number corresponding to the",
    "option you most agree with.",
    "",
    "However, in a Yes/no question you may only select yes or no in answer to",
    "the question.  In addition, there is no 'Other' option - the responses yes",
    "or no are the only ones allowed.",
    "",
};

// The hint page's heading and empty body for the title "Canteen survey"
// and the subtitle "Spring round".
ExpectedScreen hintPage() {
  // The whole page starts in the heading colours, 1 on 7. Rows 5 to 23 are then filled with 7 on
  // 1, and the prompt on row 23 has to come after that fill or it would be wiped out.
  ExpectedScreen expected(1, 7);
  expected.fill(1, 4, kShade, 1, 7)
      .text(2, 33, "Canteen survey", 1, 7)
      .text(3, 33, "(Spring round)", 1, 7)
      .fill(5, 23, ' ', 7, 1)
      .text(23, 1, "Hit ANY KEY to continue...", 7, 1);
  return expected;
}

// Gives the 80 cells a help field puts on screen: code 0 throughout when it was never assigned,
// otherwise the text padded with blanks. The two look alike to a reader but are different cells in
// the comparison.
std::string helpField(const std::string& help) {
  if (help == "never assigned") return std::string(80, '\0');
  std::string field = help;
  field.resize(80, ' ');
  return field;
}

TEST(HintPage, ForEachTypeWithAndWithoutHelp) {
  struct Case {
    const char* type;
    std::string help;  // "never assigned": the section had no help line
    bool hint;         // "Hint for this question..." and the beep
  };
  // A mix of blanks and code 0 counts as no hint, while a single other character is enough for
  // one, even behind two zero codes. Each question type gets a case with real text and cases
  // without.
  const Case cases[] = {
      {"BAR", kHelp, true}, {"BAR", "never assigned", false}, {"BAR", std::string(80, ' '), false},
      {"OPT", kHelp, true}, {"OPT", "never assigned", false}, {"OPT", "  ", false},
      {"YES", kHelp, true}, {"YES", "never assigned", false}, {"YES", std::string("\0\0 \0", 4), false},
      {"YES", std::string("\0\0x", 3), true},
  };
  for (const Case& c : cases) {
    TestRun t;
    startInterview(t, "Canteen survey", "Spring round");
    QuestionnaireBuilder build(t.questionnaire);
    int q = std::string(c.type) == "BAR" ? build.bar(4, "How was it?", "Bad", "Good")
            : std::string(c.type) == "OPT" ? build.options(4, "Which?", {"A", "B"})
                                           : build.yesNo(4, "Again?");
    // For "never assigned" the field is left alone, because storing even an empty text would be a
    // different case: blanks instead of code 0.
    if (c.help != "never assigned") t.questionnaire.question(q).help = c.help;
    t.interview.currentQuestionIndex = q;

    Page shownPage;
    int view = -1;
    // Runs while showHint waits for its key. The page and the view number must be taken here, as
    // showHint goes back to page 0 before it returns.
    t.terminal.then([&] {
      shownPage = t.terminal.shown();
      view = t.console.model().viewPage();
    });
    t.terminal.type("x");
    showHint(t.screens);

    ExpectedScreen expected = hintPage();
    const std::vector<std::string>& typeHelp = std::string(c.type) == "BAR"   ? kBarHelp
                                               : std::string(c.type) == "OPT" ? kOptionsHelp
                                                                              : kYesNoHelp;
    // Laid down before the type help, in the order showHint draws them. For BAR both put the help
    // text on row 21, so the second text falls on the first.
    if (c.hint) expected.text(20, 1, "Hint for this question...", 7, 1).text(21, 1, helpField(c.help), 7, 1);
    int row = 5;
    for (const std::string& line : typeHelp) expected.text(row++, 1, line, 7, 1);
    // The type help ends with the help field whether or not there is a hint, so this row is
    // expected in every case.
    expected.text(row, 1, helpField(c.help), 7, 1);
    // Guards the length of the lists above: 5 + 16 = 21 for BAR, 5 + 11 = 16 for OPT and 5 + 10 =
    // 15 for YES.
    EXPECT_EQ(row, std::string(c.type) == "BAR" ? 21 : std::string(c.type) == "OPT" ? 16 : 15);
    EXPECT_TRUE(sameCells(expected.page(), shownPage)) << c.type << " " << c.help;
    EXPECT_EQ(view, 1);
    EXPECT_EQ(t.terminal.bells(), c.hint ? 1 : 0) << c.type << " " << c.help;
    EXPECT_EQ(t.console.model().viewPage(), 0);
    EXPECT_EQ(t.console.model().writePage(), 0);
  }
}

TEST(HintPage, NoQuestionOnScreenShowsHeadingOnly) {
  // The only question is at position 1, so 0 (before the first), 2 (past the last) and -1 all name
  // no stored question. showHint must then leave out the bell, the hint and the type help, but
  // still wait for a key.
  for (int current : {0, 2, -1}) {
    TestRun t;
    startInterview(t, "Canteen survey", "Spring round");
    QuestionnaireBuilder(t.questionnaire).yesNo(1, "Only question", kHelp);
    t.interview.currentQuestionIndex = current;
    Page shownPage;
    t.terminal.then([&] { shownPage = t.terminal.shown(); }).type("x");
    showHint(t.screens);
    EXPECT_TRUE(sameCells(hintPage().page(), shownPage)) << current;
    EXPECT_EQ(t.terminal.bells(), 0);
  }
}

TEST(HintPage, QuestionPageComesBackUntouchedWithItsCursor) {
  TestRun t;
  startInterview(t, "Canteen survey", "Spring round");
  int q = QuestionnaireBuilder(t.questionnaire).yesNo(1, "Only question", kHelp);
  t.interview.currentQuestionIndex = q;
  // Colours other than 7 on 1, so the checks at the end can tell that showHint sets the question
  // colours itself and does not hand back the ones it found.
  t.console.setColours(4, 2);
  t.console.position(19, 32, true);
  Page before = t.screen();
  t.terminal.type("x");
  showHint(t.screens);
  EXPECT_TRUE(sameCells(before, t.screen()));
  EXPECT_EQ(t.screen().cursorRow, 19);
  EXPECT_EQ(t.screen().cursorColumn, 32);
  // The cursor stays hidden until the question places it again, and the
  // colours are those of the question screens.
  EXPECT_FALSE(t.console.model().cursorVisible());
  EXPECT_EQ(t.console.model().foreground(), 7);
  EXPECT_EQ(t.console.model().background(), 1);
}

// An options question with a help text, in the frame, with F1 armed.
struct HintDuringQuestion : ::testing::Test {
  void SetUp() override {
    startInterview(t, "Canteen survey", "Spring round");
    QuestionnaireBuilder build(t.questionnaire);
    // Twelve options make 12 a valid two-digit choice, which lets F1 fall between its digits. Only
    // option 12 has a follow-on, so a test that answers 3 ends without a second question.
    q = build.options(6, "Which dish?", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, kHelp);
    yes = build.yesNo(8, "Pudding too?", "Pudding means any sweet.");
    build.followOns(q, 12, {yes});
    // askOptionsQuestion does not set this for its own position; only the follow-on loop does, for
    // the questions it asks. Without it the hint page would find no question.
    t.interview.currentQuestionIndex = q;
    t.console.armHintKey([this] { showHint(t.screens); });
  }
  // Notes whether the hint page is on view and its row 5.
  void noteView() {
    t.terminal.then([this] {
      // The first 22 characters are exactly the length of "OPTIONS question type:", which drops
      // the blanks that fill the rest of the row.
      views.push_back(t.console.model().viewPage() == 1 ? t.terminal.shown().rowText(5).substr(0, 22) : "question");
    });
  }
  TestRun t;
  int q = 0;
  int yes = 0;
  std::vector<std::string> views;
};

TEST_F(HintDuringQuestion, ChoiceEntryWithOneDigitShown) {
  Page before;
  Page after;
  std::pair<int, int> cursorAfter;
  bool cursorShownAfter = true;
  // The first capture is taken with one digit on screen, just before F1. The x closes the page,
  // and the second capture comes before the next digit is read, so it shows what the hint alone
  // left behind.
  t.terminal.type("1").then([&] { before = t.screen(); }).key(keys::kF1);
  noteView();
  t.terminal.type("x").then([&] {
    after = t.screen();
    cursorAfter = {t.screen().cursorRow, t.screen().cursorColumn};
    cursorShownAfter = t.console.model().cursorVisible();
  });
  std::pair<int, int> cursorAtSecond;
  bool cursorShownAtSecond = false;
  t.terminal.type("2").then([&] {
    cursorAtSecond = {t.screen().cursorRow, t.screen().cursorColumn};
    cursorShownAtSecond = t.console.model().cursorVisible();
  });
  t.terminal.type("\r1\r");  // 12 brings the yes/no follow-on
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(views, (std::vector<std::string>{"OPTIONS question type:"}));
  EXPECT_TRUE(sameCells(before, after));
  // One digit is shown, so the cursor is back at 31 + 1 = 32 but hidden. Taking the 2 moves it to
  // 33 and makes it visible again, because the entry places a visible cursor after each digit
  // taken.
  EXPECT_EQ(cursorAfter, std::make_pair(21, 32));
  EXPECT_FALSE(cursorShownAfter);
  EXPECT_EQ(cursorAtSecond, std::make_pair(21, 33));
  EXPECT_TRUE(cursorShownAtSecond);
  // The key that closed the page never reached the entry: 1 and 2 make 12.
  EXPECT_EQ(t.interview.answers.at(q), "12");
  EXPECT_EQ(t.terminal.bells(), 1);
}

TEST_F(HintDuringQuestion, FollowOnShowsItsOwnHelp) {
  Page hint;
  // 12 and RETURN store the choice and start the follow-on, whose position becomes the current
  // question before it is asked. F1 therefore finds the yes/no question; x closes its page, and 1
  // with RETURN answers it.
  t.terminal.type("12\r").key(keys::kF1).then([&] { hint = t.terminal.shown(); }).type("x1\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(hint.rowText(5).substr(0, 29), "YES/NO OPTIONS question type:");
  EXPECT_EQ(hint.rowText(21).substr(0, 24), "Pudding means any sweet.");
  // The same text stands twice: on row 21 as the hint, and on row 15 as the end of the type help,
  // 5 + 10 rows down.
  EXPECT_EQ(hint.rowText(15).substr(0, 24), "Pudding means any sweet.");
  EXPECT_EQ(t.interview.answers.at(yes), "1");
}

TEST_F(HintDuringQuestion, FOneDuringTheHintShowsItOnceMore) {
  t.terminal.key(keys::kF1);
  noteView();
  t.terminal.key(keys::kF1).key(keys::kF1);
  noteView();
  t.terminal.type("a");
  noteView();
  t.terminal.type("b");
  noteView();
  t.terminal.type("3\r");
  askOptionsQuestion(t.screens, q);
  // F1 twice while the page stood: it stays, and is shown exactly once
  // more after the first closing key.
  EXPECT_EQ(views, (std::vector<std::string>{"OPTIONS question type:", "OPTIONS question type:",
                                             "OPTIONS question type:", "question"}));
  // One bell for each showing of the page: the first F1 and the single repeat that the two later
  // presses add up to.
  EXPECT_EQ(t.terminal.bells(), 2);
  EXPECT_EQ(t.interview.answers.at(q), "3");
}

// A terminal that types F1 ahead at one chosen console operation after
// countFromHere(), to hit a screen halfway through its drawing.
class F1AtOperation : public ScriptedTerminal {
 public:
  explicit F1AtOperation(int operation) : at_(operation) {}
  std::vector<Key> readKeys(std::optional<std::chrono::milliseconds> timeout) override {
    // Counts from 1, so 1 means the first read after the count was reset. The F1 is returned in
    // place of the base class's read, so the scripted keys stay queued for later reads.
    if (++calls_ == at_) return {keys::kF1};
    return ScriptedTerminal::readKeys(timeout);
  }
  void countFromHere() { calls_ = 0; }

 private:
  int at_;
  int calls_ = 0;
};

// A run of one yes/no question on a terminal that sends F1 at operation `at`.
struct InterruptedRun {
  explicit InterruptedRun(int at) : terminal(at) {
    questionnaire.title = "Canteen survey";
    questionnaire.subtitle = "Spring round";
    QuestionnaireBuilder(questionnaire).yesNo(1, "First", kHelp);
  }
  // The order of these members matters: console is built on terminal, and screens holds references
  // to the four members before it, so those must be constructed first.
  F1AtOperation terminal;
  Console console{terminal};
  FixedClock clock{{9, 41}};
  Questionnaire questionnaire;
  Interview interview;
  InterviewScreen screens{console, clock, questionnaire, interview};
};

TEST(HintBeforeTheFirstQuestion, FOneWhileTheFrameIsDrawn) {
  // Reference: the frame drawn without interruption.
  TestRun plain;
  Page frame = startInterview(plain, "Canteen survey", "Spring round");
  for (int at : {1, 2, 5, 9, 12}) {
    InterruptedRun interrupted(at);
    F1AtOperation& terminal = interrupted.terminal;
    Console& console = interrupted.console;
    InterviewScreen& screens = interrupted.screens;
    paintBackdrop(console);
    console.armHintKey([&screens] { showHint(screens); });
    // Reset after the backdrop is painted and the key is armed, so the chosen number counts from
    // the start of the frame drawing.
    terminal.countFromHere();
    Page hint;
    terminal.then([&] { hint = terminal.shown(); }).type("x");
    drawInterviewFrame(console, interrupted.questionnaire);
    // currentQuestionIndex is still 0: the heading and nothing else.
    EXPECT_TRUE(sameCells(hintPage().page(), hint)) << at;
    EXPECT_EQ(terminal.bells(), 0);
    // The frame is finished in its own colours after the hint.
    EXPECT_TRUE(sameCells(frame, console.model().visiblePage())) << at;
    // showHint itself ends with 7 on 1, so finding 1 on 7 here means the frame's colours were put
    // back after the hint.
    EXPECT_EQ(console.model().foreground(), 1) << at;
    EXPECT_EQ(console.model().background(), 7) << at;
  }
}

TEST(HintWhileDrawing, QuestionScreenFinishedInItsColours) {
  // F1 in the middle of drawing the yes/no screen: the rest of the screen
  // is drawn as if nothing happened.
  TestRun plain;
  startInterview(plain, "Canteen survey", "Spring round");
  int q = QuestionnaireBuilder(plain.questionnaire).yesNo(1, "First", kHelp);
  // The reference run gets the same answer keys without the x, which the interrupted runs need to
  // close the hint page.
  plain.terminal.type("1\r");
  askYesNoQuestion(plain.screens, q);
  for (int at : {1, 3, 7, 15, 25}) {
    InterruptedRun interrupted(at);
    F1AtOperation& terminal = interrupted.terminal;
    Console& console = interrupted.console;
    InterviewScreen& screens = interrupted.screens;
    paintBackdrop(console);
    drawInterviewFrame(console, interrupted.questionnaire);
    // Set before drawing starts, so that even an F1 at the first operation finds the question and
    // its help text; the single bell expected below depends on it.
    interrupted.interview.currentQuestionIndex = 1;
    console.armHintKey([&screens] { showHint(screens); });
    terminal.countFromHere();
    terminal.type("x1\r");
    askYesNoQuestion(screens, 1);
    EXPECT_TRUE(sameCells(plain.screen(), console.model().visiblePage())) << at;
    EXPECT_EQ(terminal.bells(), 1) << at;
    EXPECT_EQ(interrupted.interview.answers.at(1), "1");
  }
}

}  // namespace
