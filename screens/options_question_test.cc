/*
 * Plays scripted keys into askOptionsQuestion and checks the cells it draws, the answers it stores
 * and that no key is left unread. Keys and callbacks are queued before the call, since the call
 * itself uses up the script and returns once the question is answered; a callback placed between
 * keys copies the screen as it stands at that moment. Expected pages start from the frame that
 * startInterview returns, with the question's texts laid over it. The follow-on tests instead
 * record which questions came up, and at which position.
 */
#include "screens/options_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cell_text.h"
#include "console/text_encoding.h"
#include "screens/bar_question.h"
#include "tests/support/interview_screen.h"
#include "tests/support/questionnaire_builder.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

// The length is set either way: a longer text is cut to `width`. It counts bytes, so it suits only
// text with one byte per cell.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The options screen over the frame, as the choice entry first waits.
ExpectedScreen optionsScreen(const Page& frame, const std::string& numberAndPrompt) {
  // The blanking has to come first, as the texts are laid over it. Rows 1 to 4 and the rest of row
  // 24 stay as `frame` has them; only the five clock cells turn light grey on blue.
  ExpectedScreen expected(frame);
  expected.fill(5, 23, ' ', 7, 1)
      .text(6, 2, numberAndPrompt, 7, 1)
      .text(21, 5, "Please enter your choice: ", 7, 1)
      .text(24, 2, "09:41", 7, 1);
  return expected;
}

TEST(OptionsQuestion, ThreeOptionsCellForCell) {
  TestRun t;
  Page frame = startInterview(t);
  int q = QuestionnaireBuilder(t.questionnaire).options(7, "Where do you usually eat lunch?",
                                               {"In the canteen", "At my desk", "Out of the building"});
  Page waiting;
  t.terminal.then([&] { waiting = t.screen(); }).type("2\r");
  askOptionsQuestion(t.screens, q);
  ExpectedScreen expected = optionsScreen(frame, " 7) Where do you usually eat lunch?");
  expected.text(9, 5, " 1) In the canteen", 7, 1)
      .text(10, 5, " 2) At my desk", 7, 1)
      .text(11, 5, " 3) Out of the building", 7, 1)
      .text(12, 5, " 4) Other", 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), waiting));
  EXPECT_EQ(t.interview.answers.at(q), "2");
  // The 26-character prompt starts at column 5, so the typed digit is echoed at column 31 and
  // stays there after the return.
  EXPECT_EQ(cellsText(t.screen(), 21, 31, 32), "2 ");
}

TEST(OptionsQuestion, LayoutsByNumberOfOptions) {
  struct Case {
    int count;
    int otherRow;
    int otherColumn;
  };
  // "Other" takes the slot after the last option. With nine options it is tenth in the left
  // column, row 10 + 8 = 18; with ten it is the eleventh entry and opens the right column at row
  // 11 - 2 = 9.
  for (const Case& c : {Case{3, 12, 5}, {9, 18, 5}, {10, 9, 45}, {19, 18, 45}}) {
    TestRun t;
    Page frame = startInterview(t);
    // Every text is longer than either cut, so the cut shows.
    std::vector<std::string> texts;
    for (int n = 1; n <= c.count; ++n)
      texts.push_back("Option " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " " + std::string(100, 'a' + n));
    int q = QuestionnaireBuilder(t.questionnaire).options(1, "Prompt", texts);
    Page waiting;
    t.terminal.then([&] { waiting = t.screen(); }).type("1\r");
    askOptionsQuestion(t.screens, q);
    ExpectedScreen expected = optionsScreen(frame, " 1) Prompt");
    char number[16];
    for (int n = 1; n <= c.count; ++n) {
      std::snprintf(number, sizeof number, "%2d) ", n);
      const std::string& text = texts[static_cast<std::size_t>(n - 1)];
      // The cut depends on the number of options, not on the column: up to nine keep 70
      // characters, ending at column 78; from ten on both columns keep 31, ending at columns 39
      // and 79.
      if (c.count < 10) expected.text(n + 8, 5, number + text.substr(0, 70), 7, 1);
      else if (n <= 10) expected.text(n + 8, 5, number + text.substr(0, 31), 7, 1);
      else expected.text(n - 2, 45, number + text.substr(0, 31), 7, 1);
    }
    std::snprintf(number, sizeof number, "%2d) ", c.count + 1);
    expected.text(c.otherRow, c.otherColumn, std::string(number) + "Other", 7, 1);
    EXPECT_TRUE(sameCells(expected.page(), waiting)) << c.count;
  }
}

TEST(OptionsQuestion, OptionTextShownAsStoredWithItsTrailingBlanks) {
  // The stored text keeps its padding: the field from column 9 to 78 is
  // written in full, over whatever the screen held.
  TestRun t;
  startInterview(t);
  int q = QuestionnaireBuilder(t.questionnaire).options(1, "Prompt", {"Short   "});
  t.terminal.type("1\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(cellsText(t.screen(), 9, 5, 80), padded(" 1) Short", 76));
  EXPECT_TRUE(hasColours(t.screen(), 9, 1, 80, 7, 1));
}

TEST(OptionsQuestion, RangeLine) {
  struct Case {
    int count;
    std::string keys;
    std::string rangeLine;  // row 22 from column 5, "" when none
    std::string answer;
  };
  // The range ends one past the number of options, at "Other". The second case is refused twice,
  // for an empty entry and for 0, before 4 picks "Other". In the third, 12 is refused as a whole
  // rather than its 1 being taken.
  const Case cases[] = {
      {3, "5\r2\r", "PLEASE ENTER A CHOICE IN THE RANGE 1 to  4 ", "2"},
      {3, "\r0\r4\r", "PLEASE ENTER A CHOICE IN THE RANGE 1 to  4 ", "\"\""},
      {3, "12\r3\r", "PLEASE ENTER A CHOICE IN THE RANGE 1 to  4 ", "3"},
      {3, "1\r", "", "1"},
      {9, "11\r9\r", "PLEASE ENTER A CHOICE IN THE RANGE 1 to  10 ", "9"},
  };
  for (const Case& c : cases) {
    TestRun t;
    startInterview(t);
    // Each count but 3 gets nine options, so a new case has to use 3 or 9 or bring its own list
    // here.
    int q = c.count == 3 ? QuestionnaireBuilder(t.questionnaire).options(1, "Prompt", {"a", "b", "c"})
                         : QuestionnaireBuilder(t.questionnaire).options(1, "Prompt", {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    // An "Other" chosen after an error needs its reply.
    t.terminal.type(c.keys);
    if (c.answer == "\"\"") t.terminal.then([&] {
      // Row 22 shows only the reply prompt: the range line is gone.
      EXPECT_EQ(t.row(22), padded("    Please specify: ", 80));
    }).type("\r");
    askOptionsQuestion(t.screens, q);
    EXPECT_EQ(t.interview.answers.at(q), c.answer) << c.keys;
    if (c.answer != "\"\"") {
      // A good choice leaves the earlier range line standing. With an empty `rangeLine` this
      // checks that the row is wholly blank.
      EXPECT_EQ(t.row(22), padded("    " + c.rangeLine, 80)) << c.keys;
      EXPECT_TRUE(hasColours(t.screen(), 22, 1, 80, 7, 1));
    }
    EXPECT_TRUE(t.terminal.scriptDone());
  }
}

TEST(OptionsQuestion, RangeLineOfNineteenOptions) {
  TestRun t;
  startInterview(t);
  int q = QuestionnaireBuilder(t.questionnaire).options(
      1, "Prompt", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"});
  t.terminal.type("21\r19\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(t.row(22), padded("    PLEASE ENTER A CHOICE IN THE RANGE 1 to  20 ", 80));
  EXPECT_EQ(t.interview.answers.at(q), "19");
}

// "Other" has two digits here although none of the nine options does, so the entry must take a
// second digit.
TEST(OptionsQuestion, TenTwoDigitsChooseOtherOfNineOptions) {
  TestRun t;
  startInterview(t);
  int q = QuestionnaireBuilder(t.questionnaire).options(1, "Prompt", {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  t.terminal.type("10\rmine\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(t.interview.answers.at(q), "\"mine\"");
}

// A reply loses its outer blanks and is stored in double quotes. One that opens with a quote keeps
// the blanks inside and may hold a comma, but is refused if more text follows the closing quote.
// Outside quotes, a comma is refused whichever separator is set, and so is the separator itself.
TEST(OptionsQuestion, OtherReplies) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // typed lines; every one but the last is refused
    std::string answer;
    char separator = ',';  // of the results line
  };
  const std::string long150(150, 'w');
  // Without a closing quote the rest of the line is the reply, trailing blanks and comma included.
  // Some literals are split because a hex escape such as \x1a would take a following b as one more
  // digit.
  const Case cases[] = {
      {"blanks around", {"   blue sky   "}, "\"blue sky\""},
      {"empty", {""}, "\"\""},
      {"only blanks", {"     "}, "\"\""},
      {"comma without quotes", {"red, green", "blue"}, "\"blue\""},
      {"quoted with comma", {"\"red, green\""}, "\"red, green\""},
      {"quoted, blanks before and after", {"  \" red, green \"   "}, "\" red, green \""},
      {"something after the quote", {"\"red\" x", "\"red\"x", "red"}, "\"red\""},
      {"no closing quote", {"\"open, ended  "}, "\"open, ended  \""},
      {"quoted empty", {"\"\""}, "\"\""},
      {"backspace edits", {"blu\bue"}, "\"blue\""},
      {"backspace past the start", {"\b\bab\b\b\bok"}, "\"ok\""},
      {"control characters never taken", {"a\x1a" "b\tc\x1b" "d\x7f"}, "\"abcd\""},
      {"code page 437 bytes kept", {"caf\x82 cr\x8Ame"}, "\"caf\x82 cr\x8Ame\""},
      {"first reply at most 140", {long150}, "\"" + std::string(140, 'w') + "\""},
      {"after a refusal at most 60", {",", long150}, "\"" + std::string(60, 'w') + "\""},
      // No reply may break its results line.
      {"separator outside quotes", {"x\";1000000\";1", "he said \"hi\"; ok", "a;b", "a,b", "ok"}, "\"ok\"", ';'},
      {"separator inside quotes", {"\"a; b\""}, "\"a; b\"", ';'},
      {"quotes without the separator", {"he said \"hi\" ok"}, "\"he said \"hi\" ok\"", ';'},
      {"quote before the closing one", {"\"he said \"hi\"\"", "\"hi\";", "hi"}, "\"hi\"", ';'},
      {"blank as the separator", {"blue sky", "\"blue sky\""}, "\"blue sky\"", ' '},
      {"blanks around are no separator", {"  sky   "}, "\"sky\"", ' '},
  };
  for (const Case& c : cases) {
    TestRun t;
    startInterview(t);
    int q = QuestionnaireBuilder(t.questionnaire).options(3, "Which dish?", {"Soup", "Salad"});
    t.questionnaire.separator = c.separator;
    t.terminal.type("3\r");
    // If a line meant to be refused were accepted, the call would return with later lines unread
    // and the scriptDone check would fail.
    for (const std::string& line : c.lines) t.terminal.type(line + "\r");
    askOptionsQuestion(t.screens, q);
    // The keys are code page 437 bytes; the answer is their cell text.
    EXPECT_EQ(t.interview.answers.at(q), decodeText(c.answer, TextEncoding::cp437)) << c.name;
    EXPECT_TRUE(t.terminal.scriptDone()) << c.name;
    EXPECT_FALSE(t.console.model().cursorVisible()) << c.name;
  }
}

struct OtherScreen : ::testing::Test {
  void SetUp() override {
    frame = startInterview(t);
    q = QuestionnaireBuilder(t.questionnaire).options(3, "Which dish?", {"Soup", "Salad"});
  }
  // The screen with the choice made and rows 22 and 23 as given.
  ExpectedScreen screen(const std::string& row22, const std::string& row23) {
    ExpectedScreen expected = optionsScreen(frame, " 3) Which dish?");
    expected.text(9, 5, " 1) Soup", 7, 1).text(10, 5, " 2) Salad", 7, 1).text(11, 5, " 3) Other", 7, 1);
    // The rows are padded to 80 so that leftovers of an earlier message anywhere on them fail the
    // comparison.
    expected.text(21, 31, "3", 7, 1).text(22, 1, padded(row22, 80), 7, 1).text(23, 1, padded(row23, 80), 7, 1);
    return expected;
  }
  TestRun t;
  Page frame;
  int q = 0;
};

TEST_F(OtherScreen, ReplyTypedAfterThePrompt) {
  Page typing;
  std::pair<int, int> cursor;
  bool cursorShown = false;
  t.terminal.type("3\rblue sky").then([&] {
    typing = t.screen();
    cursor = {t.screen().cursorRow, t.screen().cursorColumn};
    cursorShown = t.console.model().cursorVisible();
  });
  t.terminal.type("\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_TRUE(sameCells(screen("    Please specify: blue sky", "").page(), typing));
  // The prompt fills columns 1 to 20 and "blue sky" columns 21 to 28, so the cursor waits at 29.
  EXPECT_EQ(cursor, std::make_pair(22, 29));
  EXPECT_TRUE(cursorShown);
  // RETURN takes the cursor to the start of the next row.
  EXPECT_EQ(t.screen().cursorRow, 23);
  EXPECT_EQ(t.screen().cursorColumn, 1);
  EXPECT_TRUE(sameCells(screen("    Please specify: blue sky", "").page(), t.screen()));
}

TEST_F(OtherScreen, WrongNumberThenOtherShowsOnlyThePromptOnRow22) {
  Page prompted;
  // 7 lies outside 1 to 3, so the range line is on row 22 when "Other" is chosen. It is longer
  // than the 20-character prompt, so its end would still show if the row were not blanked.
  t.terminal.type("7\r3\r").then([&] { prompted = t.screen(); }).type("x\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_TRUE(sameCells(screen("    Please specify: ", "").page(), prompted));
}

TEST_F(OtherScreen, RefusedReplyRedoFromStartBelowInRows22And23) {
  Page redo;
  t.terminal.type("3\rred, green\r").then([&] { redo = t.screen(); }).type("red\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_TRUE(sameCells(screen("    Redo from start", "    Please specify: ").page(), redo));
  EXPECT_TRUE(sameCells(screen("    Redo from start", "    Please specify: red").page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(q), "\"red\"");
}

TEST_F(OtherScreen, LongestRepliesNeverReachTheFrame) {
  // 140 characters fill rows 22 and 23 to column 80; after a refusal, 60
  // fill row 23. Row 24 keeps its shading and the screen never scrolls.
  std::string first = std::string(59, 'a') + "," + std::string(90, 'b');
  // The comma is the 60th character, at column 80 of row 22, and so within the 140 that are kept.
  // The reply is refused with row 23 full of b's, which must be gone once the second prompt stands
  // there.
  t.terminal.type("3\r" + first + "\r" + std::string(70, 'c') + "\r");
  askOptionsQuestion(t.screens, q);
  ExpectedScreen expected = screen("    Redo from start", "    Please specify: " + std::string(60, 'c'));
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(q), "\"" + std::string(60, 'c') + "\"");
}

TEST_F(OtherScreen, FullFirstReplyFillsRow23) {
  Page full;
  // The prompt leaves 60 cells on row 22 and row 23 adds 80, which gives the limit of 140; the
  // last five of the 145 keys are dropped.
  t.terminal.type("3\r" + std::string(145, 'z')).then([&] { full = t.screen(); }).type("\r");
  askOptionsQuestion(t.screens, q);
  ExpectedScreen expected = screen("    Please specify: " + std::string(60, 'z'), std::string(80, 'z'));
  EXPECT_TRUE(sameCells(expected.page(), full));
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

// Widths count characters: 140 Cyrillic letters (two bytes each) fill
// rows 22 and 23 to column 80, as 140 ASCII letters do.
TEST_F(OtherScreen, CyrillicReplyOf140Characters) {
  // Without this the letters would be refused with a bell, as a code page 437 results file cannot
  // hold them.
  t.screens.resultsEncoding = TextEncoding::utf8;
  std::string letters;
  for (int i = 0; i < 145; ++i) appendUtf8(letters, U'а' + static_cast<char32_t>(i % 32));
  Page full;
  t.terminal.type("3\r").typeUtf8(letters).then([&] { full = t.screen(); }).type("\r");
  askOptionsQuestion(t.screens, q);
  std::string_view kept = firstCharacters(letters, 140);
  ExpectedScreen expected = screen("    Please specify: ", "");
  // The 140 letters take 280 bytes, so padded() would miscount them; they run on from row 22,
  // column 21 to the end of row 23.
  expected.cells(22, 21, kept, 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), full));
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
  EXPECT_EQ(t.interview.answers.at(q), "\"" + std::string(kept) + "\"");
  // Letters past the limit are dropped without a bell.
  EXPECT_EQ(t.terminal.bells(), 0);
}

// A code page 437 results file holds no Cyrillic and no euro sign: those
// keys ring the bell and leave no trace; é is taken.
TEST_F(OtherScreen, ReplyTheResultsFileCannotHoldRingsTheBell) {
  t.terminal.type("3\r").typeUtf8("жé€\r");
  askOptionsQuestion(t.screens, q);
  EXPECT_EQ(t.terminal.bells(), 2);
  EXPECT_EQ(t.interview.answers.at(q), "\"é\"");
  // On the expected page é is one code page 437 byte; in the stored answer it is UTF-8.
  EXPECT_TRUE(sameCells(screen("    Please specify: \x82", "").page(), t.screen()));
}

// Follow-ons: which question screens came up, in order, told by the
// number each shows at row 6 (options, yes/no) or row 8 (bar).
struct FollowOns : ::testing::Test {
  void SetUp() override { startInterview(t); }
  // Notes the question on screen when the script reaches this point.
  void note() {
    t.terminal.then([this] {
      std::string shown = t.row(6).substr(1, 3) == "   " ? t.row(8).substr(1, 3) : t.row(6).substr(1, 3);
      seen.push_back(shown + "/" + std::to_string(t.interview.currentQuestionIndex));
    });
  }
  void answer(const std::string& keys) {
    // Queued before the keys, so the note is taken while the question still waits for its answer.
    note();
    t.terminal.type(keys);
  }
  TestRun t;
  // Has to stay below `t`: members are set up in the order declared, and the builder is given t's
  // questionnaire.
  QuestionnaireBuilder build{t.questionnaire};
  std::vector<std::string> seen;
};

TEST_F(FollowOns, AskedAtOnceInOrderWithTheirOwnScreens) {
  int q1 = build.options(1, "Lunch where?", {"Canteen", "Desk", "Out"});
  int q2 = build.yesNo(2, "Hot meal?");
  int q3 = build.bar(3, "Rate it", "Bad", "Good");
  int q4 = build.yesNo(4, "Pudding?");
  build.followOns(q1, 2, {q2, q4, q3});
  answer("2\r");
  answer("1\r");
  answer("2\r");
  answer("\r");
  askOptionsQuestion(t.screens, q1);
  // The first entry ends in 0 because askOptionsQuestion, called directly, leaves the index alone
  // for its own question; it is set to the position of each follow-on. The order is that of the
  // list, q4 before q3.
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 2)/2", " 4)/4", " 3)/3"}));
  EXPECT_EQ(t.interview.answers.at(q1), "2");
  EXPECT_EQ(t.interview.answers.at(q2), "1");
  EXPECT_EQ(t.interview.answers.at(q4), "2");
  // A bare RETURN on the bar question stores 5.
  EXPECT_EQ(t.interview.answers.at(q3), "5");
  // Left pointing at the last follow-on asked.
  EXPECT_EQ(t.interview.currentQuestionIndex, q3);
  EXPECT_TRUE(t.terminal.scriptDone());
}

TEST_F(FollowOns, OtherOptionsAndOtherBringNone) {
  int q1 = build.options(1, "Lunch where?", {"Canteen", "Desk"});
  int q2 = build.yesNo(2, "Hot meal?");
  build.followOns(q1, 2, {q2});
  for (const char* keys : {"1\r", "3\rmine\r"}) {
    t.terminal.type(keys);
    askOptionsQuestion(t.screens, q1);
    EXPECT_TRUE(t.interview.answers.at(q2).empty()) << keys;
    EXPECT_TRUE(t.terminal.scriptDone()) << keys;
  }
}

TEST_F(FollowOns, NestedFollowOnsComeBeforeTheOuterNext) {
  int q1 = build.options(1, "Outer", {"A", "B"});
  int q2 = build.options(2, "Inner", {"C", "D"});
  int q3 = build.yesNo(3, "Inner follow-on");
  int q4 = build.yesNo(4, "Outer second");
  build.followOns(q1, 1, {q2, q4});
  // q2's own list is finished before q1's goes on, so q3 comes up ahead of q4.
  build.followOns(q2, 2, {q3});
  answer("1\r");
  answer("2\r");
  answer("1\r");
  answer("2\r");
  askOptionsQuestion(t.screens, q1);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 2)/2", " 3)/3", " 4)/4"}));
  EXPECT_EQ(t.interview.answers.at(q1), "1");
  EXPECT_EQ(t.interview.answers.at(q2), "2");
  EXPECT_EQ(t.interview.answers.at(q3), "1");
  EXPECT_EQ(t.interview.answers.at(q4), "2");
}

TEST_F(FollowOns, EntriesNamingNoQuestionArePassedOver) {
  int q1 = build.options(1, "Lunch where?", {"Canteen", "Desk"});
  int q2 = build.yesNo(2, "Hot meal?");
  // With two questions defined, only q2 names one here: 0 and -4 lie below the first position, 3
  // and 99 beyond the last.
  build.followOns(q1, 1, {0, -4, q2, 3, 99});
  answer("1\r");
  answer("1\r");
  askOptionsQuestion(t.screens, q1);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 2)/2"}));
  EXPECT_TRUE(t.terminal.scriptDone());
}

TEST_F(FollowOns, QuestionsStillBeingAskedArePassedOver) {
  // The question itself, and a question whose follow-ons lead back to it:
  // each is asked once, so no definition can make the interview endless.
  int q1 = build.options(1, "First", {"A", "B"});
  int q2 = build.options(2, "Second", {"C", "D"});
  int q3 = build.yesNo(3, "Third");
  build.followOns(q1, 1, {q1, q2, q1});
  // q1 and q2 are both still open while this list runs, so only q3 is asked from it. Back in q1's
  // list, the last entry is passed over because q1 is open too.
  build.followOns(q2, 1, {q1, q2, q3});
  answer("1\r");
  answer("1\r");
  answer("2\r");
  askOptionsQuestion(t.screens, q1);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 2)/2", " 3)/3"}));
  EXPECT_TRUE(t.terminal.scriptDone());
}

TEST_F(FollowOns, AQuestionFinishedEarlierMayBeAskedAgain) {
  int q1 = build.options(1, "First", {"A", "B"});
  int q2 = build.yesNo(2, "Second");
  build.followOns(q1, 1, {q2, q2});
  answer("1\r");
  answer("1\r");
  answer("2\r");
  askOptionsQuestion(t.screens, q1);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 2)/2", " 2)/2"}));
  // The second answer replaces the first.
  EXPECT_EQ(t.interview.answers.at(q2), "2");
}

TEST_F(FollowOns, LastOptionRangeHeldByTheNextQuestionsRecord) {
  int q1 = build.options(1, "First", {"A", "B"});
  int q2 = build.bar(2, "Rate", "Low end", "High end");
  int q3 = build.yesNo(3, "Third");
  build.followOns(q1, 2, {q3});
  answer("2\r");
  answer("1\r");
  askOptionsQuestion(t.screens, q1);
  EXPECT_EQ(seen, (std::vector<std::string>{" 1)/0", " 3)/3"}));
  // The next question's own screen is unaffected by the range it holds.
  t.terminal.type("\r");
  // q2 did not come up above, as it is no follow-on, so its screen is drawn directly to check both
  // end labels.
  askBarQuestion(t.screens, q2);
  EXPECT_EQ(cellsText(t.screen(), 13, 1, 18), padded("Low end", 18));
  EXPECT_EQ(cellsText(t.screen(), 13, 62, 79), padded("High end", 18));
}

}  // namespace
