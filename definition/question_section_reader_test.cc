/*
 * Runs readQuestionSections over small definition files written to a temporary directory and
 * checks what comes of it: a fatal screen with its end status, or the question, option and
 * follow-on tables. The file texts are joined from a main section and generated question sections.
 * Nearly all cases go through one helper that prepares the console and turns the outcome into a
 * number, -1 meaning that the reader returned. Tables are compared only after that -1, since a run
 * that ended on a fault leaves them half filled. Each case gets its own directory and run, so no
 * table or screen carries over.
 */
#include "definition/question_section_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_run.h"

namespace {

using Rows = std::vector<std::string>;

// The colours in force when the reader runs; its screens use them.
constexpr int kForeground = 14;
// Must differ from the 7 on 1 that readSections uses for the earlier screen; otherwise the colour
// checks could not tell cells the reader wrote from cells that stood there before.
constexpr int kBackground = 4;

// Reads `file` as the definition file on a console already in screen mode
// (as after the title screen), with the cursor below a progress message.
// Returns the end status, or -1 when the reader returned.
int readSections(TestRun& t, const TempDir& dir, const std::string& file) {
  // The reader is given the name back from the settings, so the file has to be written and its
  // name stored before the call at the end.
  t.settings.definitionFileName = dir.write("SURVEY.DAT", file);
  t.console.setColours(7, 1);
  t.console.clearScreen();
  // The 20 characters of the message fill columns 40 to 59, and the line end leaves the cursor at
  // row 22, column 1. FollowOnBeforeOptionWritesAtTheCursor depends on these positions.
  t.console.position(21, 40, false);
  t.console.writeLine("Parsing data file...");
  // Set after the progress message, so that the message and the cleared screen keep 7 on 1.
  t.console.setColours(kForeground, kBackground);
  return endStatus([&] { readQuestionSections(t.questionnaire, t.settings.definitionFileName, t.faults); });
}

// A complete section of type YES.
std::string yesSection(int number) {
  // Two digits with a leading zero, as the reader takes the number from the second and third
  // characters: 5 gives "[05]". A longer number still becomes a header, but only its first two
  // digits count.
  char header[16];
  std::snprintf(header, sizeof header, "[%02d]\r\n", number);
  // The explicit std::string makes the first + a string join; an array and a literal cannot be
  // added.
  return header + std::string("Type=YES\r\nPrompt=Fine?\r\n");
}

// A complete section of type OPT with options numbered from 1. The first "YES" in the text is the
// type's value, because the header before it holds only digits, so the replacement leaves the
// prompt alone. Above 19 options the section is itself a fault.
std::string optSection(int number, int options) {
  std::string s = yesSection(number);
  s.replace(s.find("YES"), 3, "OPT");
  for (int i = 1; i <= options; ++i) s += "Opt=Option " + std::to_string(i) + "\r\n";
  return s;
}

// Repeating a section repeats its number too. The reader accepts that, since it stores sections by
// position and not by number.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// "[Main]" is no section header for this pass, because "Ma" has no value above 0. Both lines are
// passed over until the first question header.
const std::string kMain = "[Main]\r\nTitle=Survey\r\n";

// The whole screen: `rows` from row 1, blank below, all in the colours in force.
void expectClearedScreen(const TestRun& t, const Rows& rows, const std::string& name) {
  // Runs over all screen rows, not just the expected ones, so that anything left of the progress
  // message in row 21 fails the comparison. Padding to the full width does the same for text left
  // to the right of a row.
  for (int r = 1; r <= kRows; ++r) {
    std::string expected = r <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r - 1)] : "";
    expected.resize(kColumns, ' ');
    EXPECT_EQ(t.row(r), expected) << name << ", row " << r;
    EXPECT_TRUE(hasColours(t.screen(), r, 1, kColumns, kForeground, kBackground)) << name << ", row " << r;
  }
}

// The name appears only in failure messages; the rows are given without trailing blanks, which
// expectClearedScreen adds.
struct ScreenCase {
  std::string name;
  std::string file;
  Rows rows;
};

// The first fault met decides the screen, so a file with several faults pins the order of the
// checks. Faults of a single line come up while the section is read, missing lines only when it
// closes. That is why the duplicate cases can leave out the prompt or a bar end and still show the
// duplicate screen.
std::vector<ScreenCase> screenCases() {
  // The two closing rows that the duplicate screens for TYPE=, PROMPT=, LO= and HI= share.
  const std::string dup = "       (Question sections must start with a question number";
  const std::string dup2 = "        in square brackets, e.g. [05])";
  // Some counts are worth tracing. "[.5]" is above 0 and so a header, but rounds to the even 0,
  // which is refused. Option record 100 can still be filled, so with 90 + 10 options the later
  // duplicate TYPE= is reported first; with 90 + 11 the 101st record is refused at once. In the
  // last case 19 options are allowed, HI= then sets the section's count to 2, and 18 more options
  // bring it to 20, one over the limit.
  return {
      {"E1",
       kMain + yesSection(1) + "[.5] comment\r\nType=YES\r\nPrompt=P\r\n",
       {"Tovi:  FATAL ERROR", "       A question section must start with a question",
        "       number between 01 and 99, enclosed in [],", "       [01].  See detail section  2 ",
        "       [] value was found to be: [.5]"}},
      {"E1 short header", kMain + "[.1\r\nType=YES\r\n",
       {"Tovi:  FATAL ERROR", "       A question section must start with a question",
        "       number between 01 and 99, enclosed in [],", "       [01].  See detail section  1 ",
        "       [] value was found to be: [.1"}},
      {"E2 type", kMain + "[07]\r\nType=YES\r\nPrompt=P\r\nType=YES\r\n",
       {"Tovi:  FATAL ERROR", "       More than one TYPE= is specified for question 07",
        "       Only one TYPE= line is allowed per question section.", dup, dup2}},
      {"E2 prompt", kMain + yesSection(1) + "[12]\r\nPrompt=P\r\nprompt=Q\r\n",
       {"Tovi:  FATAL ERROR", "       More than one PROMPT= is specified for question 12",
        "       Only one PROMPT= line is allowed per question section.", dup, dup2}},
      {"E2 low end", kMain + "[03]\r\nType=BAR\r\nLo=a\r\nLO=b\r\n",
       {"Tovi:  FATAL ERROR", "       More than one LO= is specified for question 03",
        "       Only one LO= line is allowed per question section.", dup, dup2}},
      {"E2 high end", kMain + "[03]\r\nType=BAR\r\nHi=a\r\nhi=b\r\n",
       {"Tovi:  FATAL ERROR", "       More than one HI= is specified for question 03",
        "       Only one HI= line is allowed per question section.", dup, dup2}},
      {"E3", kMain + "[09]\r\nType=ABC\r\n",
       {"Tovi:  FATAL ERROR", "       The TYPE= specified for question 09 is invalid.",
        "       Datafile format MUST be TYPE=xxx where xxx = BAR, OPT or YES"}},
      {"E4", kMain + optSection(4, 20),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 19 options in any one question -",
        "       see question 04", "       (This is all that can be displayed with the current screen format.)"}},
      {"E6 questions", kMain + repeated(yesSection(1), 100),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 questions."}},
      {"E6 options", kMain + repeated(optSection(1, 10), 10),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 option statements."}},
      {"E6 follow-ons", kMain + optSection(1, 1) + repeated("Fol=01\r\n", 100),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 follow on statements."}},
      {"E7", kMain + "[02]\r\nType=YES\r\n",
       {"Tovi:  FATAL ERROR", "       No PROMPT= has been found for question 02",
        "       The datafile MUST contain a PROMPT= line for each question."}},
      {"E8", kMain + "[02]\r\nPrompt=P\r\n",
       {"Tovi:  FATAL ERROR", "       No TYPE= has been found for question 02",
        "       The datafile MUST contain a TYPE= line for each question."}},
      {"E9", kMain + "[10]\r\nType=OPT\r\nPrompt=P\r\nLo=a\r\nHi=b\r\n",
       {"Tovi:  FATAL ERROR", "       No OPT= has been found for question 10",
        "       The datafile MUST contain at least one OPT= line", "       for each question of TYPE=OPT."}},
      {"E10 high end", kMain + "[05]\r\nType=BAR\r\nPrompt=P\r\nLo=a\r\n",
       {"Tovi:  FATAL ERROR", "       No HI= has been found for question 05",
        "       The datafile MUST contain a HI= line for each", "       question of TYPE=BAR."}},
      {"E10 low end", kMain + "[05]\r\nType=BAR\r\nPrompt=P\r\nHi=b\r\n",
       {"Tovi:  FATAL ERROR", "       No LO= has been found for question 05",
        "       The datafile MUST contain a LO= line for each", "       question of TYPE=BAR."}},
      // Order of checks.
      {"duplicate before value", kMain + "[01]\r\nType=YES\r\nType=XYZ\r\n",
       {"Tovi:  FATAL ERROR", "       More than one TYPE= is specified for question 01",
        "       Only one TYPE= line is allowed per question section.", dup, dup2}},
      {"prompt before type", kMain + "[01]\r\nHelp=h\r\n",
       {"Tovi:  FATAL ERROR", "       No PROMPT= has been found for question 01",
        "       The datafile MUST contain a PROMPT= line for each question."}},
      {"high end before low end", kMain + "[01]\r\nType=BAR\r\nPrompt=P\r\n",
       {"Tovi:  FATAL ERROR", "       No HI= has been found for question 01",
        "       The datafile MUST contain a HI= line for each", "       question of TYPE=BAR."}},
      {"capacity before completeness", kMain + repeated(yesSection(1), 99) + "[02]\r\nHelp=no prompt, no type\r\n",
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 questions."}},
      {"questions before options",
       kMain + repeated(optSection(1, 1), 98) + optSection(1, 1) + optSection(1, 1) + optSection(1, 1),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 questions."}},
      {"option capacity at the section's end", kMain + repeated(optSection(1, 10), 9) + optSection(2, 10) + "Type=X\r\n",
       {"Tovi:  FATAL ERROR", "       More than one TYPE= is specified for question 02",
        "       Only one TYPE= line is allowed per question section.", dup, dup2}},
      // No store past a table's end: the capacity screen comes at once.
      {"option record 101", kMain + repeated(optSection(1, 10), 9) + optSection(2, 11) + "Type=X\r\n",
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 option statements."}},
      {"low end record 101", kMain + repeated(optSection(1, 10), 10) + "Lo=x\r\n",
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 option statements."}},
      {"follow-on 101", kMain + optSection(1, 1) + repeated("Fol=01\r\n", 101) + "Type=X\r\n",
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 100 follow on statements."}},
      {"follow-on capacity at the section's end", kMain + optSection(1, 1) + repeated("Fol=01\r\n", 100) + "Type=X\r\n",
       {"Tovi:  FATAL ERROR", "       More than one TYPE= is specified for question 01",
        "       Only one TYPE= line is allowed per question section.", dup, dup2}},
      {"one section beyond all options", kMain + "[01]\r\nType=OPT\r\nPrompt=P\r\n" +
                                             repeated("Opt=o\r\n", 19) + "Hi=h\r\n" + repeated("Opt=o\r\n", 18),
       {"Tovi:  FATAL ERROR", "       You have exceeded the maximum of 19 options in any one question -",
        "       see question 01", "       (This is all that can be displayed with the current screen format.)"}},
  };
}

// A failed expectation does not stop the loop, so the case name in each message is what tells the
// failing file.
TEST(QuestionSections, FatalScreens) {
  for (const ScreenCase& c : screenCases()) {
    TempDir dir;
    TestRun t;
    EXPECT_EQ(readSections(t, dir, c.file), kExitWrongInput) << c.name;
    expectClearedScreen(t, c.rows, c.name);
  }
}

// E5 does not clear: it is written from the cursor on (the row below the
// progress message), in the colours in force; the screen above stays. Its
// last line end at row 24 scrolls rows 1 to 24 up by one.
TEST(QuestionSections, FollowOnBeforeOptionWritesAtTheCursor) {
  // The option after the FOL= line shows that the order alone is the fault: the section does have
  // an option, but the follow-on is judged when its own line is read.
  TempDir dir;
  TestRun t;
  EXPECT_EQ(readSections(t, dir, kMain + yesSection(1) + "[08]\r\nType=OPT\r\nFol=02\r\nOpt=a\r\n"), kExitWrongInput);
  const Page& screen = t.screen();
  // Rows the reader did not write to: still blank and still in the earlier colours after the
  // scroll.
  for (int r = 1; r <= 19; ++r) {
    EXPECT_EQ(t.row(r), std::string(80, ' ')) << r;
    EXPECT_TRUE(hasColours(screen, r, 1, 80, 7, 1)) << r;
  }
  // Written in row 21 and moved up one row by the scroll.
  EXPECT_EQ(t.row(20), std::string(39, ' ') + "Parsing data file..." + std::string(21, ' '));
  EXPECT_TRUE(hasColours(screen, 20, 1, 80, 7, 1));
  Rows rows = {"Tovi:  DATA FILE FORMAT ERROR", "       FOL= before first OPT= in question 08",
               "       A follow-on line must be able to reference a prior options line."};
  // The three lines were written in rows 22 to 24 and stand in 21 to 23 after the scroll. Colours
  // are checked only as far as the text reaches; the rest of each row only has to be blank.
  for (int i = 0; i < 3; ++i) {
    std::string text = rows[static_cast<std::size_t>(i)];
    int length = static_cast<int>(text.size());
    EXPECT_EQ(cellsText(screen, 21 + i, 1, length), text);
    EXPECT_TRUE(hasColours(screen, 21 + i, 1, length, kForeground, kBackground)) << 21 + i;
    EXPECT_EQ(cellsText(screen, 21 + i, length + 1, 80), std::string(static_cast<std::size_t>(80 - length), ' '));
  }
  EXPECT_EQ(t.row(24), std::string(80, ' '));
  // Row 25 lies below the rows that scroll and keeps its earlier colours.
  EXPECT_TRUE(hasColours(screen, 25, 1, 80, 7, 1));
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);
}

// The example questionnaire: three questions, one follow-on.
TEST(QuestionSections, Example) {
  const std::string file =
      "[Main]\r\nTitle=Staff canteen survey\r\nSeparator=;\r\n"
      "[01]\r\nType=OPT\r\nPrompt=How often do you eat in the canteen?\r\nHelp=Count a normal working week.\r\n"
      "Opt=Every day\r\nOpt=Two or three times a week\r\nFol=03\r\nOpt=Rarely\r\n"
      "[02]\r\nType=BAR\r\nPrompt=How do you rate the food?\r\nLo=Poor\r\nHi=Excellent\r\n"
      "[03]\r\nIGN\r\nType=YES\r\nPrompt=Would you like a salad bar?\r\n";
  TempDir dir;
  TestRun t;
  // ASSERT and not EXPECT: the table checks below have no meaning when the reader ended the run.
  ASSERT_EQ(readSections(t, dir, file), -1);
  Questionnaire& questionnaire = t.questionnaire;
  // Both indexes name the next free record, so they are one above the number stored: three
  // questions give 4, one follow-on gives 2.
  EXPECT_EQ(questionnaire.nextQuestionIndex, 4);
  EXPECT_EQ(questionnaire.nextFollowOnIndex, 2);

  struct Expected {
    int number;
    const char* type;
    const char* prompt;
    int firstOption, optionCount, skip;
  };
  // Option records are numbered on through the whole file: the first section takes 1 to 3, the two
  // bar ends take 4 and 5. The YES section takes none, so its first option stays 0.
  const Expected questions[] = {
      {1, "OPT", "How often do you eat in the canteen?", 1, 3, 0},
      {2, "BAR", "How do you rate the food?", 4, 2, 0},
      {3, "YES", "Would you like a salad bar?", 0, 0, 1},
  };
  // The tables count from 1, the expected array from 0.
  for (int i = 1; i <= 3; ++i) {
    const Expected& e = questions[i - 1];
    const Question& q = questionnaire.question(i);
    EXPECT_EQ(q.number, e.number) << i;
    EXPECT_EQ(q.type.view(), e.type) << i;
    EXPECT_EQ(q.prompt.trimmed(), e.prompt) << i;
    EXPECT_EQ(q.prompt.size(), 160u);
    EXPECT_EQ(q.firstOption, e.firstOption) << i;
    EXPECT_EQ(q.optionCount, e.optionCount) << i;
    EXPECT_EQ(q.skipInSequence, e.skip) << i;
  }
  EXPECT_EQ(questionnaire.question(1).help.trimmed(), "Count a normal working week.");
  // A field that was never stored holds zero characters, while a stored text is padded with
  // blanks. Comparing the whole view therefore shows that no HELP= text reached this question.
  EXPECT_EQ(questionnaire.question(2).help.view(), std::string(80, '\0'));
  EXPECT_EQ(questionnaire.question(3).help.view(), std::string(80, '\0'));

  struct ExpectedOption {
    const char* text;
    int firstFollowOn, followOnCount;
  };
  // The follow-on stands under the second option, but its range (first 1, count 1) is expected in
  // the third record, "Rarely", because a range is attached when the next option line is read.
  const ExpectedOption options[] = {
      {"Every day", 0, 0}, {"Two or three times a week", 0, 0}, {"Rarely", 1, 1}, {"Poor", 0, 0}, {"Excellent", 0, 0},
  };
  for (int i = 1; i <= 5; ++i) {
    const ExpectedOption& e = options[i - 1];
    const Option& o = questionnaire.options.at(i);
    EXPECT_EQ(o.text.trimmed(), e.text) << i;
    EXPECT_EQ(o.firstFollowOn, e.firstFollowOn) << i;
    EXPECT_EQ(o.followOnCount, e.followOnCount) << i;
  }
  // No follow-on was pending when a section closed, so the record after the last option is
  // untouched.
  EXPECT_EQ(questionnaire.options.at(6).text.view(), std::string(160, '\0'));
  EXPECT_EQ(questionnaire.followOns.at(1), 3);
  EXPECT_EQ(questionnaire.followOns.at(2), 0);
}

// The two table fields are compared only when the status is -1; for a refused header they are
// placeholders.
struct HeaderCase {
  const char* header;
  int status;      // -1: read to the end
  int questions;   // stored questions
  int number;      // number of question 1
};

// Each header is followed by a complete section, then a section [42].
const HeaderCase kHeaderCases[] = {
    {"[5]", -1, 2, 5},
    {"[05]", -1, 2, 5},
    {"[123]", -1, 2, 12},
    {"[ 5]", -1, 2, 5},
    {"[05] breakfast questions", -1, 2, 5},
    {"[.7]", -1, 2, 1},
    {"[9.]", -1, 2, 9},
    {"[99]", -1, 2, 99},
    {"[.5]", kExitWrongInput, 0, 0},
    {"[0]", -1, 1, 42},
    {"[00]", -1, 1, 42},
    {"[Main]", -1, 1, 42},
    {"[-5]", -1, 1, 42},
    {"[x1]", -1, 1, 42},
    {"[", -1, 1, 42},
    {"[]", -1, 1, 42},
};

// Only the second and third characters count: "[123]" gives 12, "[9.]" gives 9, and "[.7]" rounds
// up to 1. With "[0]", "[-5]" or "[x1]" the value is not above 0, so the lines after it belong to
// no section and [42] becomes question 1.
TEST(QuestionSections, Headers) {
  for (const HeaderCase& c : kHeaderCases) {
    TempDir dir;
    TestRun t;
    std::string file = kMain + c.header + "\r\nType=YES\r\nPrompt=P\r\n" + yesSection(42);
    EXPECT_EQ(readSections(t, dir, file), c.status) << c.header;
    if (c.status != -1) continue;
    EXPECT_EQ(t.questionnaire.nextQuestionIndex, c.questions + 1) << c.header;
    EXPECT_EQ(t.questionnaire.question(1).number, c.number) << c.header;
    // The closing section [42] must be the last one stored, which shows that reading went on
    // properly after the header under test. Where one question is stored, this is the same record
    // as in the check before.
    EXPECT_EQ(t.questionnaire.question(c.questions).number, 42) << c.header;
  }
}

// Each limit: the last one accepted, the first one refused (row 2 of its
// screen).
TEST(QuestionSections, Limits) {
  // The count is judged when a section closes: 99 records leave the next free index at 100, which
  // passes, while 100 records make it 101, which is refused. Options in one section are different:
  // all 19 are allowed and the 20th is refused as it is read.
  struct Limit {
    const char* name;
    std::string file;
    const char* refusal;  // nullptr: read without a screen
  };
  const char* tooManyOptions = "       You have exceeded the maximum of 19 options in any one question -";
  const char* options = "       You have exceeded the maximum of 100 option statements.";
  const char* followOns = "       You have exceeded the maximum of 100 follow on statements.";
  const char* questions = "       You have exceeded the maximum of 100 questions.";
  const std::string bar = "[03]\r\nType=BAR\r\nPrompt=P\r\nLo=l\r\nHi=h\r\n";
  // Bar ends take option records too. Five sections of 19 give 95, two more options make 97, and
  // LO= and HI= bring the total to 99; with three options instead of two it is 100.
  const Limit limits[] = {
      {"19 options", kMain + optSection(1, 19), nullptr},
      {"20 options", kMain + optSection(1, 20), tooManyOptions},
      {"99 option records", kMain + repeated(optSection(1, 19), 5) + optSection(2, 2) + bar, nullptr},
      {"100 option records", kMain + repeated(optSection(1, 19), 5) + optSection(2, 3) + bar, options},
      {"99 follow-ons", kMain + optSection(1, 2) + repeated("Fol=01\r\n", 99), nullptr},
      {"100 follow-ons", kMain + optSection(1, 2) + repeated("Fol=01\r\n", 100), followOns},
      {"99 sections", kMain + repeated(yesSection(1), 99), nullptr},
      {"100 sections", kMain + repeated(yesSection(1), 100), questions},
  };
  for (const Limit& l : limits) {
    TempDir dir;
    TestRun t;
    EXPECT_EQ(readSections(t, dir, l.file), l.refusal ? kExitWrongInput : -1) << l.name;
    if (l.refusal) {
      std::string row = l.refusal;
      row.resize(80, ' ');
      EXPECT_EQ(t.row(2), row) << l.name;
    }
  }
}

// Nine sections of 11 options fill records 1 to 99. The two FOL= lines belong to option 99 and are
// still pending at the end of the file, so closing the section puts their range in record 100.
// This is the use of the one record that the option limit leaves free.
TEST(QuestionSections, NinetyNineOptionRecordsWithFollowOnsAfterTheLast) {
  TempDir dir;
  TestRun t;
  std::string file = kMain + repeated(optSection(1, 11), 9) + "Fol=01\r\nFol=02\r\n";
  ASSERT_EQ(readSections(t, dir, file), -1);
  // The record after option 99 exists and holds the last option's range.
  const Option& after = t.questionnaire.options.at(100);
  EXPECT_EQ(after.firstFollowOn, 1);
  EXPECT_EQ(after.followOnCount, 2);
  // Attaching a range writes no text, so the text field still holds its initial zero characters.
  EXPECT_EQ(after.text.view(), std::string(160, '\0'));
}

// All 99 sections have the number 3, yet each gets its own record.
TEST(QuestionSections, NinetyNineSections) {
  TempDir dir;
  TestRun t;
  ASSERT_EQ(readSections(t, dir, kMain + repeated(yesSection(3), 99)), -1);
  EXPECT_EQ(t.questionnaire.nextQuestionIndex, 100);
  EXPECT_EQ(t.questionnaire.question(99).number, 3);
}

// Files that read without a screen, and what they leave in the tables.
TEST(QuestionSections, FileShapes) {
  struct Shape {
    const char* name;
    std::string file;
    int questions;
  };
  // A header on the last line opens no section, so even "[.5]" raises no fault there. After
  // "[Main]" the lines belong to no section, which is why TYPE=XYZ and a FOL= without an option
  // pass. "   Type=x" and "Low=1" do not match a keyword in their first three characters and
  // change nothing. Options and bar ends in a YES section are accepted, and so is a follow-on that
  // names its own question.
  const Shape shapes[] = {
      {"empty file", "", 0},
      {"one line", "Title=T", 0},
      {"one line with a line end", "Title=T\r\n", 0},
      {"one header line", "[01]\r\n", 0},
      {"main section only", "[Main]\r\nTitle=T\r\nEnd=Bye\r\n", 0},
      {"header as the last line", kMain + yesSection(1) + "[02]", 1},
      {"bad header as the last line", kMain + yesSection(1) + "[.5]\r\n", 1},
      {"last section without a line end", kMain + "[01]\r\nType=YES\r\nPrompt=P", 1},
      {"header on the first line", "[01]\r\nType=YES\r\nPrompt=P\r\nTitle=T\r\n", 1},
      {"Main after a section ends it", kMain + yesSection(1) + "[Main]\r\nType=XYZ\r\nFol=01\r\n" + yesSection(2), 2},
      {"blank and other lines", kMain + "[01]\r\n\r\n; comment\r\nType=YES\r\n   Type=x\r\nLow=1\r\nPrompt=P\r\n\r\n", 1},
      {"yes/no with options", kMain + "[01]\r\nType=YES\r\nPrompt=P\r\nOpt=a\r\nLo=l\r\nHi=h\r\nFol=01\r\n", 1},
      {"follow-on loop", kMain + "[01]\r\nType=OPT\r\nPrompt=P\r\nOpt=a\r\nFol=01\r\n", 1},
      {"lone LF line ends", "[Main]\nTitle=T\n[01]\nType=YES\nPrompt=P\n", 1},
      {"CR line ends", "[Main]\rTitle=T\r[01]\rType=YES\rPrompt=P\r", 1},
  };
  for (const Shape& s : shapes) {
    TempDir dir;
    TestRun t;
    EXPECT_EQ(readSections(t, dir, s.file), -1) << s.name;
    EXPECT_EQ(t.questionnaire.nextQuestionIndex, s.questions + 1) << s.name;
  }
}

TEST(QuestionSections, SectionLines) {
  // Longer than every text field, with a distinct first character, so that a value taken from the
  // wrong column shows up as well as one cut at the wrong length.
  std::string longText(200, 'x');
  longText[0] = 'A';
  // Three letters decide the keyword and the value starts at a fixed column, whatever stands
  // between. "Options" is thus an option with the text "ons" from column 5, "TypeXbar" gives BAR,
  // and "Prompt:mpt" gives "mpt" from column 8. "YESSIR" is read as its first three characters. A
  // second HELP= is no duplicate fault: it replaces the first.
  std::string file = kMain +
                     "[05]\r\nIGN\r\ntype=opt\r\nPROMPT=" + longText + "\r\nHelp=first\r\nhelp=" + longText + "\r\n" +
                     "Options\r\nOpt=  two  \r\nOpt=" + longText + "\r\n" +
                     "[06]\r\nTypeXbar\r\nPrompt:mpt\r\nLo=" + longText + "\r\nHi=high\r\n" +
                     "[06]\r\nType=YESSIR\r\nPrompt=P\r\n";
  TempDir dir;
  TestRun t;
  ASSERT_EQ(readSections(t, dir, file), -1);
  const Questionnaire& questionnaire = t.questionnaire;
  const Question& q1 = questionnaire.questions.at(1);
  EXPECT_EQ(q1.type.view(), "OPT");
  EXPECT_EQ(q1.skipInSequence, 1);
  EXPECT_EQ(q1.prompt.view(), longText.substr(0, 160));
  EXPECT_EQ(q1.help.view(), longText.substr(0, 80));
  // The line "Options" counts as one of the three.
  EXPECT_EQ(q1.optionCount, 3);
  EXPECT_EQ(questionnaire.options.at(1).text.view(), "ons" + std::string(157, ' '));
  // Only trailing blanks are dropped for the comparison; the blanks before the text were stored as
  // part of it.
  EXPECT_EQ(questionnaire.options.at(2).text.trimmed(), "  two");
  EXPECT_EQ(questionnaire.options.at(3).text.view(), longText.substr(0, 160));
  const Question& q2 = questionnaire.questions.at(2);
  EXPECT_EQ(q2.number, 6);
  EXPECT_EQ(q2.type.view(), "BAR");
  EXPECT_EQ(q2.prompt.trimmed(), "mpt");
  EXPECT_EQ(q2.firstOption, 4);
  EXPECT_EQ(q2.optionCount, 2);
  // A bar end takes at most 80 characters although it is stored in an option text of 160, so the
  // second half is blank.
  EXPECT_EQ(questionnaire.options.at(4).text.view(), longText.substr(0, 80) + std::string(80, ' '));
  EXPECT_EQ(questionnaire.options.at(5).text.trimmed(), "high");
  EXPECT_EQ(questionnaire.questions.at(3).number, 6);  // same number, its own position
  EXPECT_EQ(questionnaire.questions.at(3).type.view(), "YES");
  EXPECT_EQ(questionnaire.questions.at(3).help.view(), std::string(80, '\0'));
}

TEST(QuestionSections, TypeValues) {
  struct TypeCase {
    const char* line;
    int status;
    const char* stored;
  };
  // The value is exactly the characters in columns 6 to 8, in either case. "Type= BAR" therefore
  // gives " BA" and is refused, while "Type:OPTIONS" gives OPT. The bare "Typ" is still taken as
  // the keyword, with an empty value.
  const TypeCase cases[] = {
      {"Type=bar", -1, "BAR"},
      {"TYPE=Yes", -1, "YES"},
      {"Type:OPTIONS", -1, "OPT"},
      {"Type= BAR", kExitWrongInput, ""},
      {"Type=BA", kExitWrongInput, ""},
      {"Type=", kExitWrongInput, ""},
      {"Typ", kExitWrongInput, ""},
  };
  for (const TypeCase& c : cases) {
    TempDir dir;
    TestRun t;
    // Holds an option and both bar ends, so that the section is complete for whichever of the
    // three types is stored and only the type's value can cause a fault.
    std::string file = kMain + "[01]\r\n" + c.line + "\r\nPrompt=P\r\nOpt=a\r\nLo=l\r\nHi=h\r\n";
    EXPECT_EQ(readSections(t, dir, file), c.status) << c.line;
    if (c.status == -1) {
      EXPECT_EQ(t.questionnaire.question(1).type.view(), c.stored) << c.line;
    } else {
      EXPECT_EQ(t.row(2), "       The TYPE= specified for question 01 is invalid." + std::string(26, ' ')) << c.line;
    }
  }
}

// Follow-on ranges sit in the record after their option; the last option's
// range goes to the next free record and survives the text stored there.
TEST(QuestionSections, FollowOns) {
  // Covers an option with two follow-ons, one with none, and a last option whose range lands in a
  // record that the next section then fills. In [07] the bar ends stand between a follow-on and
  // the next option line.
  std::string file = kMain +
                     "[05]\r\nType=OPT\r\nPrompt=P\r\nOpt=a\r\nFol=06\r\nFol=-1\r\nOpt=b\r\nOpt=c\r\nFol=0\r\n"
                     "Fol=2.5\r\nFol=\r\nFol=1x\r\nFol=  7\r\n"
                     "[06]\r\nType=BAR\r\nPrompt=P\r\nLo=l\r\nHi=h\r\n"
                     "[07]\r\nType=OPT\r\nPrompt=P\r\nOpt=x\r\nFol=99\r\nLo=l\r\nHi=h\r\nOpt=y\r\n";
  TempDir dir;
  TestRun t;
  ASSERT_EQ(readSections(t, dir, file), -1);
  const Questionnaire& questionnaire = t.questionnaire;
  EXPECT_EQ(questionnaire.nextFollowOnIndex, 9);
  // Only two characters after "Fol=" are read: "2.5" is cut to "2." and gives 2, "1x" gives 1, and
  // "  7" is two blanks and gives 0. Zero and negative values are stored as they are.
  const int entries[] = {6, -1, 0, 2, 0, 1, 0, 99};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(questionnaire.followOns.at(i), entries[i - 1]) << i;
  struct Range {
    int record, first, count;
  };
  // The first entry is the next free index less the pending count. At option b that is 3 - 2 = 1;
  // when [05] closes it is 8 - 5 = 3, written to record 4.
  const Range ranges[] = {
      {1, 0, 0}, {2, 1, 2},  // option b's record holds option a's range
      {3, 0, 0}, {4, 3, 5},  // the low end of [06] holds option c's range
      {5, 0, 0}, {6, 0, 0},
      {7, 0, 0}, {8, 0, 0},  // end lines do not take the pending entry...
      {9, 8, 1},             // ...the next option line does
      {10, 0, 0},
  };
  for (const Range& r : ranges) {
    EXPECT_EQ(questionnaire.options.at(r.record).firstFollowOn, r.first) << r.record;
    EXPECT_EQ(questionnaire.options.at(r.record).followOnCount, r.count) << r.record;
  }
  // LO= stored its text in the record that already held option c's range, and both are still
  // there.
  EXPECT_EQ(questionnaire.options.at(4).text.trimmed(), "l");
  EXPECT_EQ(questionnaire.questions.at(2).firstOption, 4);
  EXPECT_EQ(questionnaire.questions.at(3).firstOption, 7);  // the low end line moved it
  // The count went to 1 with x, was set to 2 by HI=, and reached 3 with y. Together with the moved
  // first option it spans records 7 to 9, leaving out x in record 6.
  EXPECT_EQ(questionnaire.questions.at(3).optionCount, 3);  // y after the high end
}

// Calls the reader directly, because readSections would create the file first. The path is only
// formed here and nothing is written to it, so opening it fails and the exception has to reach the
// caller instead of becoming a fault screen.
TEST(QuestionSections, VanishedFileIsAFileFailure) {
  TempDir dir;
  TestRun t;
  t.settings.definitionFileName = dir.file("GONE.DAT");
  EXPECT_THROW(readQuestionSections(t.questionnaire, t.settings.definitionFileName, t.faults), FileFailure);
}

}  // namespace
