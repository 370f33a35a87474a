/*
 * Checks the tallying of results files and the report written from the tallies, from the bytes of
 * a small file to the exact lines on a test terminal. A questionnaire is built in memory, a
 * results file is written to a temporary directory, and the two go through tallyResultsFile and
 * writeAnalysisReport or through printAnalysisReport. The first group compares report lines and
 * single counts with values worked out by hand. The later groups take the one-piece reading as the
 * reference and require the same result for other numbers of pieces, and they compare the line
 * shapes the tally gives with those of shapeOf.
 */
#include "results/analysis_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/fatal_screens.h"
#include "platform/file_pieces.h"
#include "platform/files.h"
#include "tests/support/test_run.h"

namespace {

// Builds the questionnaire tables as the definition reader leaves them.
class Questions {
 public:
  // Keeps a reference, so the questionnaire must outlive the builder. Questions and options get
  // their places in the order of the calls, and the tests rely on this when they name positions.
  explicit Questions(Questionnaire& questionnaire) : q_(questionnaire) {}

  // A bar takes two places in the option table, the low text and then the high one. The report
  // finds the high text at firstOption + 1, so the two option() calls must stay in this order and
  // next to each other.
  int bar(int number, const char* prompt, const char* low, const char* high) {
    Question& q = add(number, "BAR", prompt);
    q.firstOption = option(low);
    option(high);
    q.optionCount = 2;
    return q_.nextQuestionIndex - 1;
  }
  int options(int number, const char* prompt, std::initializer_list<const char*> texts) {
    Question& q = add(number, "OPT", prompt);
    for (const char* text : texts) {
      int position = option(text);
      // Position 0 means that no option is set yet. That works because nextOption_ starts at 1, so
      // no text can ever get position 0.
      if (q.firstOption == 0) q.firstOption = position;
      ++q.optionCount;
    }
    // add() has already moved nextQuestionIndex on, so the question just built is one before it.
    return q_.nextQuestionIndex - 1;
  }
  int yesNo(int number, const char* prompt) {
    add(number, "YES", prompt);
    return q_.nextQuestionIndex - 1;
  }

 private:
  Question& add(int number, const char* type, const char* prompt) {
    Question& q = q_.question(q_.nextQuestionIndex++);
    q.number = number;
    q.type = type;
    q.prompt = prompt;
    return q;
  }
  // One counter serves all the questions, so their options lie one after another in the table.
  // After a bar at positions 1 and 2, the next question's first option is at 3.
  int option(const char* text) {
    q_.options.at(nextOption_).text = text;
    return nextOption_++;
  }

  Questionnaire& q_;
  int nextOption_ = 1;
};

// Splits at "\n" only, and a final "\n" opens no further line: "a\n\nb\n" gives the three lines
// "a", "" and "b". The line counts in the tests depend on this.
std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::stringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report as the run prints it, the tallies kept for the test.
bool analyse(TestRun& r, Tallies& tallies) {
  if (!tallyResultsFile(r.settings.resultsFileName, r.questionnaire, r.program.resultsLayout(), tallies)) return false;
  writeAnalysisReport(r.console, r.questionnaire, tallies);
  return true;
}

// Fills up with blanks, but also cuts a text longer than `width`. A question line is 79 wide: 4
// characters for the number and 75 for the prompt.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// `t` must stay declared before `questionnaire`: members are built in the order of their
// declaration, and the builder binds to t.questionnaire. Tests that run a table of cases make a
// TestRun of their own for each case, so that no count or output carries over.
class AnalysisReport : public ::testing::Test {
 protected:
  AnalysisReport() : questionnaire(t.questionnaire) {
    t.questionnaire.title = "Canteen survey";
    t.questionnaire.subtitle = "Main site";
    t.settings.analyseOnly = true;
  }
  // The canteen questionnaire of the user guide: a bar, an options and a
  // yes/no question.
  void canteen() {
    questionnaire.bar(1, "How do you rate the food?", "Very poor", "Excellent");
    questionnaire.options(2, "How do you travel to work?", {"Car", "Bus", "Bicycle"});
    questionnaire.yesNo(3, "Would you use a salad bar?");
  }
  // To be called once in a test: the file's counts are added to the fixture's `tallies`, so a
  // second call would count on top of the first. The result of analyse() is dropped because a file
  // that did not open shows up in the missing lines and counts.
  std::vector<std::string> report(const std::string& results) {
    t.settings.resultsFileName = dir.write("RESULTS.DAT", results);
    (void)analyse(t, tallies);
    return linesOf(t.terminal.teletypeOutput());
  }
  const QuestionTally& q(int position) { return tallies.questions.at(position); }
  long long chosen(int position) { return tallies.chosen.at(position); }

  TempDir dir;
  TestRun t;
  Questions questionnaire;
  Tallies tallies;
};

// In quarters the bar answers are 29 + 20 + 40 + 10 = 99, which is 24.75, and over 4 answers
// 6.1875, shown as 6.2. The second field gives Bus twice, Car once and one text of the person's
// own for Others; the third gives three times yes and once no.
const std::string kWorkedExample = "7.25,2,1,\r\n5,\"on foot\",2,\r\n10,2,1,\r\n2.5,1,1,\r\n";

TEST_F(AnalysisReport, WorkedExampleLineByLine) {
  canteen();
  std::vector<std::string> expected = {
      "Canteen survey",
      "(Main site)",
      "",
      padded(" 1) How do you rate the food?", 79),
      "",
      "      0  = " + padded("Very poor", 30) + "   4   count",
      // The exact sum 24.75 over 4 answers.
      "      10 = " + padded("Excellent", 30) + "   6.2 average",
      "",
      padded(" 2) How do you travel to work?", 79),
      "",
      "        1) " + padded("Car", 30) + "   1  25%",
      "        2) " + padded("Bus", 30) + "   2  50%",
      "        3) " + padded("Bicycle", 30) + "   0",
      "       Others)                              1  25%",
      "",
      padded(" 3) Would you use a salad bar?", 79),
      "",
      "       Yes)                                 3  75%",
      "       No)                                  1  25%",
      "",
      "---------------------------------------------------",
      "Produced using the Marvolen",
      "(Autumn 1994 version)",
  };
  std::vector<std::string> lines = report(kWorkedExample);
  ASSERT_EQ(lines.size(), expected.size());
  // The sizes are asserted equal beforehand, so the index is valid in both lists. Comparing line
  // by line names the line that differs.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  EXPECT_EQ(t.terminal.teletypeOutput().back(), '\n');
  EXPECT_FALSE(t.console.screenMode());  // a plain text report: nothing was positioned or cleared
}

TEST_F(AnalysisReport, LeadingFieldsOfNAndTAreSkipped) {
  // Each case holds the answers of the worked example behind one or two leading fields, so the
  // bar's count and average must come out as there. An empty user id still takes up its field, as
  // in the last line of the first case.
  struct Case { bool userId; bool time; char separator; std::string results; };
  for (const Case& c : {
           Case{true, false, ',', "USER07,7.25,2,1,\r\nUSER08,5,\"on foot\",2,\r\nX,10,2,1,\r\n,2.5,1,1,\r\n"},
           Case{false, true, ',', "09:41,7.25,2,1,\r\n09:42,5,\"on foot\",2,\r\n10:00,10,2,1,\r\n11:11,2.5,1,1,\r\n"},
           Case{true, true, ';', "A;09:41;7.25;2;1;\r\nB;09:42;5;\"on foot\";2;\r\nA;10:00;10;2;1;\r\nC;11:11;2.5;1;1;\r\n"},
           // Login names of 8, 12, 20 and 47 characters.
           Case{true, false, ',', "ABCDEFGH,7.25,2,1,\r\nABCDEFGHIJKL,5,\"on foot\",2,\r\n" + std::string(20, 'n') +
                                     ",10,2,1,\r\n" + std::string(47, 'm') + ",2.5,1,1,\r\n"},
       }) {
    TempDir d;
    TestRun r;
    Questions(r.questionnaire).bar(1, "How do you rate the food?", "Very poor", "Excellent");
    r.settings.withUserId = c.userId;
    r.settings.withTimeStamp = c.time;
    r.questionnaire.separator = c.separator;
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.results);
    (void)printAnalysisReport(r.console, r.questionnaire, r.program.resultsLayout(), r.settings.resultsFileName);
    std::vector<std::string> lines = linesOf(r.terminal.teletypeOutput());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[5], "      0  = " + padded("Very poor", 30) + "   4   count") << c.results;
    EXPECT_EQ(lines[6], "      10 = " + padded("Excellent", 30) + "   6.2 average") << c.results;
  }
}

TEST_F(AnalysisReport, EmptyResultsFileWritesNoShareOrAverage) {
  canteen();
  std::vector<std::string> lines = report("");
  // As many lines as for the worked example: without answers no line is dropped, only the
  // percentages and the average at the line ends. This also keeps the report from dividing by a
  // count of 0.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[5], "      0  = " + padded("Very poor", 30) + "   0   count");
  EXPECT_EQ(lines[6], "      10 = " + padded("Excellent", 30));
  EXPECT_EQ(lines[10], "        1) " + padded("Car", 30) + "   0");
  EXPECT_EQ(lines[13], "       Others)                              0");
  EXPECT_EQ(lines[17], "       Yes)                                 0");
  EXPECT_EQ(lines[18], "       No)                                  0");
}

// The file holds a line, but there is no question to count it for. The brackets around the
// subtitle are written even when it is empty.
TEST_F(AnalysisReport, NoQuestionsGivesTitlesAndClosingLines) {
  t.questionnaire.subtitle = "";
  std::vector<std::string> lines = report("1,2,3,\r\n");
  std::vector<std::string> expected = {"Canteen survey", "()", "", "---------------------------------------------------",
                                       "Produced using the Marvolen", "(Autumn 1994 version)"};
  EXPECT_EQ(lines, expected);
}

TEST_F(AnalysisReport, MissingResultsFileShowsTheFailureScreen) {
  canteen();
  // The directory NONE is never made, so the open itself fails and printAnalysisReport returns
  // false before it writes anything.
  t.settings.resultsFileName = dir.file("NONE/RESULTS.DAT");
  // The analysis reports the failure; the run shows its screen.
  EXPECT_EQ(endStatus([&] {
              if (!printAnalysisReport(t.console, t.questionnaire, t.program.resultsLayout(), t.settings.resultsFileName))
                showResultsFileError(t.console, t.settings);
            }),
            kExitFileFailure);
  EXPECT_EQ(t.row(1).substr(0, 18), "Tovi:  FATAL ERROR");
}

TEST_F(AnalysisReport, ResultsFileNameIgnoresCase) {
  canteen();
  // Written in lower case and asked for in mixed case. The test calls analyse() itself because
  // report() would write a file under its own name.
  dir.write("results.dat", kWorkedExample);
  t.settings.resultsFileName = dir.file("Results.Dat");
  EXPECT_TRUE(analyse(t, tallies));
  EXPECT_EQ(q(1).barCount, 4);
}

// The tallies of one questionnaire (bar, options of three, yes/no) over
// a results file, case by case.
TEST_F(AnalysisReport, Tallies) {
  // `barQuarters` is the sum of the bar answers in quarters, so 7.25 stands as 29. Keeping whole
  // quarters is what lets the sums be compared exactly.
  struct Expected { long long barQuarters, barCount, car, bus, bicycle, other, yes, no; };
  struct Case { const char* what; std::string results; Expected tallies; };
  // Some rows worked out: 2.5 and 1.5 both round to option 2, while 3.5 rounds to 4, past the
  // three options, and goes to Others. 7.3 is 29.2 quarters and counts as 29, .125 is half a
  // quarter and counts as 0. The 400 nines end up as 10 to the 15th, four times that in quarters.
  // In the last row USER07 counts as a bar answer of 0, 7.25 becomes option 7 and so Others, and
  // the 2 is read as no.
  for (const Case& c : {
           Case{"worked example", kWorkedExample, {99, 4, 1, 2, 0, 1, 3, 1}},
           Case{"fewer fields count as empty", "7.25,\r\n5,1,\r\n", {49, 2, 1, 0, 0, 0, 0, 0}},
           Case{"more fields are ignored", "5,1,1,2,2,\r\n", {20, 1, 1, 0, 0, 0, 1, 0}},
           Case{"text after the last separator is no field", "5,1,1", {20, 1, 1, 0, 0, 0, 0, 0}},
           Case{"a quoted own text keeps its separator", "5,\"on foot, mostly\",2,\r\n", {20, 1, 0, 0, 0, 1, 0, 1}},
           Case{"quoted text with quotes inside", "5,\"say \"hi\" now, ok\",1,\r\n", {20, 1, 0, 0, 0, 1, 1, 0}},
           Case{"unclosed quote splits plainly", "5,\"on foot,2,\r\n", {20, 1, 0, 0, 0, 1, 0, 1}},
           Case{"empty fields count nowhere", ",,,\r\n", {0, 0, 0, 0, 0, 0, 0, 0}},
           Case{"bar text adds 0 but counts", "abc,,,\r\n", {0, 1, 0, 0, 0, 0, 0, 0}},
           Case{"option 0 is Other", "1,0,1,\r\n", {4, 1, 0, 0, 0, 1, 1, 0}},
           Case{"option rounding to 0 is Other", "1,.4,1,\r\n", {4, 1, 0, 0, 0, 1, 1, 0}},
           Case{"option above the count is Other", "1,4,1,\r\n1,19,1,\r\n", {8, 2, 0, 0, 0, 2, 2, 0}},
           Case{"option numbers round half to even", "1,2.5,1,\r\n1,1.5,1,\r\n1,3.5,1,\r\n", {12, 3, 0, 2, 0, 1, 3, 0}},
           Case{"option with blanks and sign", "1, 2,1,\r\n1,+3,1,\r\n1,-1,1,\r\n", {12, 3, 0, 1, 1, 1, 3, 0}},
           Case{"yes/no only exactly 1 or 2", "1,1,1 ,\r\n1,1, 2,\r\n1,1,3,\r\n1,1,,\r\n", {16, 4, 4, 0, 0, 0, 0, 0}},
           Case{"bar halves stay exact", "2.5,,,\r\n2.5,,,\r\n2.5,,,\r\n", {30, 3, 0, 0, 0, 0, 0, 0}},
           Case{"bar odd decimals to the nearest quarter", "7.3,,,\r\n.125,,,\r\n", {29, 2, 0, 0, 0, 0, 0, 0}},
           Case{"huge bar values do not overflow", std::string(400, '9') + ",,,\r\n", {4000000000000000, 1, 0, 0, 0, 0, 0, 0}},
           Case{"Ctrl-Z ends the file", "5,1,1,\r\n\x1a" "5,1,1,\r\n", {20, 1, 1, 0, 0, 0, 1, 0}},
           Case{"Ctrl-Z ends the line it stands in", "5,1,1,\x1a" "5,", {20, 1, 1, 0, 0, 0, 1, 0}},
           Case{"unterminated last line counts", "5,1,1,\r\n5,2,2,", {40, 2, 1, 1, 0, 0, 1, 1}},
           Case{"lone CR and lone LF end lines", "5,1,1,\r5,2,2,\n5,3,1,\r\n", {60, 3, 1, 1, 1, 0, 2, 1}},
           Case{"/N line read without /N", "USER07,7.25,2,1,\r\n", {0, 1, 0, 0, 0, 1, 0, 1}},
       }) {
    TempDir d;
    TestRun r;
    Questions questions(r.questionnaire);
    questions.bar(1, "Food?", "Very poor", "Excellent");
    questions.options(2, "Travel?", {"Car", "Bus", "Bicycle"});
    questions.yesNo(3, "Salad bar?");
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.results);
    Tallies counts;
    ASSERT_TRUE(analyse(r, counts));
    const QuestionTally& bar = counts.questions.at(1);
    const QuestionTally& opt = counts.questions.at(2);
    const QuestionTally& yes = counts.questions.at(3);
    // The bar's two texts hold option positions 1 and 2, so Car, Bus and Bicycle are at 3, 4 and
    // 5. The order of the values must follow the fields of Expected.
    Expected got{static_cast<long long>(bar.barQuarterTotal), bar.barCount, counts.chosen.at(3), counts.chosen.at(4), counts.chosen.at(5),
                 opt.otherCount, yes.yesCount, yes.noCount};
    // Compared one by one, so that a failure tells which count is wrong as well as which case.
    EXPECT_EQ(got.barQuarters, c.tallies.barQuarters) << c.what;
    EXPECT_EQ(got.barCount, c.tallies.barCount) << c.what;
    EXPECT_EQ(got.car, c.tallies.car) << c.what;
    EXPECT_EQ(got.bus, c.tallies.bus) << c.what;
    EXPECT_EQ(got.bicycle, c.tallies.bicycle) << c.what;
    EXPECT_EQ(got.other, c.tallies.other) << c.what;
    EXPECT_EQ(got.yes, c.tallies.yes) << c.what;
    EXPECT_EQ(got.no, c.tallies.no) << c.what;
  }
}

// C and D stand at positions 3 and 4, right behind A and B. An answer of 3 or 4 to the first
// question, added to its first position without a check against its option count, would land on
// them and make each count 2 instead of 1.
TEST_F(AnalysisReport, OptionsNeverCountForTheNextQuestion) {
  questionnaire.options(1, "First?", {"A", "B"});
  questionnaire.options(2, "Second?", {"C", "D"});
  report("3,1,\r\n4,2,\r\n");
  EXPECT_EQ(q(1).otherCount, 2);
  EXPECT_EQ(chosen(3), 1);  // C, from the second field only
  EXPECT_EQ(chosen(4), 1);
}

TEST_F(AnalysisReport, NLinesReadWithoutNShiftEveryAnswer) {
  questionnaire.options(1, "Travel?", {"Car", "Bus"});
  questionnaire.yesNo(2, "Salad?");
  // The first question gets the user ids, the second gets the 2 and then the 1, and the last field
  // of each line has no question left and is ignored.
  report("USER07,2,1,\r\nUSER08,1,2,\r\n");
  EXPECT_EQ(q(1).otherCount, 2);  // the user ids
  EXPECT_EQ(q(2).noCount, 1);     // the option numbers, one question late
  EXPECT_EQ(q(2).yesCount, 1);
}

TEST_F(AnalysisReport, AverageIsTheExactSum) {
  questionnaire.bar(1, "Food?", "Poor", "Good");
  // The cases are chosen for their rounding. Ten times .25 averages .25 and shows as 0.3; 6 and
  // 6.5 average 6.25, which single precision holds exactly, and show as 6.3, so a half goes up and
  // not to the even digit. The last case needs the average read back as seven digits before it is
  // rounded.
  struct Case { std::string results; const char* averageLine; };
  for (const Case& c : {
           // Ten answers of .25: rounding a running total would give 0.0.
           Case{[] { std::string s; for (int i = 0; i < 10; ++i) s += ".25,\r\n"; return s; }(), "   0.3 average"},
           Case{"2.5,\r\n2.5,\r\n2.5,\r\n", "   2.5 average"},
           Case{"10,\r\n10,\r\n", "  10.0 average"},
           Case{"0,\r\n", "   0.0 average"},
           Case{"6,\r\n6.5,\r\n", "   6.3 average"},
           // 31.75 / 5 is 6.35, held in single precision as 6.3499999.
           Case{"10,\r\n10,\r\n5,\r\n5,\r\n1.75,\r\n", "   6.4 average"},
       }) {
    TempDir d;
    TestRun r;
    Questions(r.questionnaire).bar(1, "Food?", "Poor", "Good");
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.results);
    (void)printAnalysisReport(r.console, r.questionnaire, r.program.resultsLayout(), r.settings.resultsFileName);
    std::vector<std::string> lines = linesOf(r.terminal.teletypeOutput());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6], "      10 = " + padded("Good", 30) + c.averageLine) << c.results;
  }
}

TEST_F(AnalysisReport, CountsPastSixteenBits) {
  questionnaire.bar(1, "Food?", "Poor", "Good");
  questionnaire.yesNo(2, "Salad?");
  std::string results;
  // 40000 is past 32767, the most a signed 16-bit count holds, and 40000 answers of 10 make 40000
  // * 40 = 1600000 quarters.
  for (int i = 0; i < 40000; ++i) results += "10,1,\r\n";
  std::vector<std::string> lines = report(results);
  EXPECT_EQ(static_cast<long long>(q(1).barQuarterTotal), 1600000);
  // A number too wide for the three places of "###" is written in full behind a percent sign, not
  // cut, and so the rest of the line moves to the right.
  EXPECT_EQ(lines[5], "      0  = " + padded("Poor", 30) + " %40000   count");
  EXPECT_EQ(lines[6], "      10 = " + padded("Good", 30) + "  10.0 average");
  EXPECT_EQ(lines[10], "       Yes)" + std::string(30, ' ') + " %40000 100%");
}

TEST_F(AnalysisReport, SharesRoundHalfAwayFromZero) {
  questionnaire.options(1, "Travel?", {"Car", "Bus", "Bicycle"});
  questionnaire.yesNo(2, "Salad?");
  // Car 1 of 8 (12.5%), Bus 2 of 8, Bicycle 5 of 8 (62.5%); yes 1 of 3.
  std::vector<std::string> lines = report("1,1,\r\n2,2,\r\n2,2,\r\n3,,\r\n3,,\r\n3,,\r\n3,,\r\n3,,\r\n");
  // 12.5 and 62.5 tell the rounding rules apart: half to even would give 12 and 62. Both have an
  // exact binary form, so no error in the share itself can tip the result.
  EXPECT_EQ(lines[5], "        1) " + padded("Car", 30) + "   1  13%");
  EXPECT_EQ(lines[6], "        2) " + padded("Bus", 30) + "   2  25%");
  EXPECT_EQ(lines[7], "        3) " + padded("Bicycle", 30) + "   5  63%");
  EXPECT_EQ(lines[8], "       Others)                              0");
  // Only the three lines with a yes/no answer count in the divisor; the five empty fields do not.
  // 1 of 3 is 33.3 and 2 of 3 is 66.7, not shares of all 8 lines.
  EXPECT_EQ(lines[12], "       Yes)                                 1  33%");
  EXPECT_EQ(lines[13], "       No)                                  2  67%");
}

TEST_F(AnalysisReport, LongTextsAreCutToTheirColumns) {
  std::string prompt(100, 'p');
  std::string option(40, 'o');
  // The number 12 is the question's printed number and fills both places of "##"; its place in the
  // table is still 1.
  questionnaire.options(12, prompt.c_str(), {option.c_str()});
  std::vector<std::string> lines = report("1,\r\n");
  EXPECT_EQ(lines[3], "12) " + std::string(75, 'p'));
  EXPECT_EQ(lines[5], "        1) " + std::string(30, 'o') + "   1 100%");
}

TEST_F(AnalysisReport, BlankSeparator) {
  // The quoted "on foot" holds the separator itself. Split at that blank, it would push the 2 out
  // of the third field, and the no would be lost.
  t.questionnaire.separator = ' ';
  canteen();
  report("7.25 2 1 \r\n5 \"on foot\" 2 \r\n");
  EXPECT_EQ(q(1).barCount, 2);
  EXPECT_EQ(chosen(4), 1);
  EXPECT_EQ(q(2).otherCount, 1);  // the quoted text keeps its blank
  EXPECT_EQ(q(3).noCount, 1);
}

// ---------------------------------------------------------------- pieces

// Every count of the tallies, for comparing two of them.
std::vector<long long> countsOf(const Tallies& tallies) {
  // Goes through the whole table, not just the questions in use, so that a count added at a wrong
  // position shows up as a difference too.
  std::vector<long long> counts;
  for (long i = 1; i <= static_cast<long>(kTableCapacity); ++i) {
    const QuestionTally& q = tallies.questions.at(i);
    // barQuarterTotal is wider than 64 bits, so it goes in as an upper and a lower half; with the
    // lower one alone, a difference in the upper bits would pass unseen.
    counts.insert(counts.end(), {static_cast<long long>(q.barQuarterTotal >> 64), static_cast<long long>(q.barQuarterTotal),
                                 q.barCount, q.yesCount, q.noCount, q.otherCount, tallies.chosen.at(i)});
  }
  // These three stay last and in this order: the test of the long lines reads them by their
  // distance from the end.
  counts.insert(counts.end(), {tallies.longLines.count, tallies.longLines.first, tallies.lines});
  return counts;
}

// The tallies and the report of a results file read in `pieces` pieces.
struct PieceReport {
  // Compared along with the report because the report rounds its shares and averages and does not
  // show the number of lines or the long lines. Two readings could print the same text with
  // different counts.
  std::vector<long long> counts;
  std::string report;
  bool operator==(const PieceReport&) const = default;
};

// One results file, analysed in any number of pieces.
class PieceAnalysis {
 public:
  explicit PieceAnalysis(bool withUserId = false) : withUserId_(withUserId) {}
  // Must be called before inPieces(), which reads the file by the name kept here. A further call
  // changes the file for the readings after it.
  void holds(const std::string& results) { name_ = dir_.write("RESULTS.DAT", results); }

  // Builds the run, the questions and the tallies anew on each call, since tallying adds to what
  // is there and the terminal's output is part of the result. `pieces` is passed on as it is, so 0
  // leaves the number to the reader.
  PieceReport inPieces(int pieces) const {
    TestRun r;
    Questions questions(r.questionnaire);
    questions.bar(1, "Food?", "Very poor", "Excellent");
    questions.options(2, "Travel?", {"Car", "Bus", "Bicycle"});
    questions.yesNo(3, "Salad bar?");
    r.settings.withUserId = withUserId_;
    Tallies tallies;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one.
    EXPECT_TRUE(tallyResultsFile(name_, r.questionnaire, r.program.resultsLayout(), tallies, pieces));
    writeAnalysisReport(r.console, r.questionnaire, tallies);
    return {countsOf(tallies), r.terminal.teletypeOutput()};
  }

 private:
  TempDir dir_;
  std::string name_;
  bool withUserId_;
};

// Files whose every byte is a cut in some number of pieces: a cut inside
// a CR LF, inside a quoted text, just before and just after a Ctrl-Z
// changes nothing.
TEST(AnalysisInPieces, EveryCutGivesTheOnePieceReport) {
  for (const char* results : {
           "7.25,1,1,\r\n5,2,2,\r\n10,3,1,\r\n",
           "5,\"on foot, mostly\",2,\r\n5,\"by\r\nbus\",1,\r\n2.5,1,1,",
           "5,1,1,\r\n5,2,\x1a" "2,\r\n5,3,1,\r\n",
           "5,1,1,\r\n\x1a" "5,2,2,\r\n5,3,1,\r\n",
           "5,1,1,\r\r\n\n5,2,2,\n\r5,3,1,\r",
       }) {
    std::string bytes = results;
    PieceAnalysis analysis;
    analysis.holds(bytes);
    PieceReport whole = analysis.inPieces(1);
    // Runs to one more than the number of bytes, so the request also goes past one byte for each
    // piece.
    for (int pieces = 2; pieces <= static_cast<int>(bytes.size()) + 1; ++pieces)
      ASSERT_EQ(analysis.inPieces(pieces), whole) << testing::PrintToString(bytes) << " in " << pieces;
  }
}

// Random results files, with the faults real ones hold (short and long
// lines, texts past the last separator, own texts holding the separator
// or a line end, unclosed quotes, any line end, a Ctrl-Z somewhere), in
// random numbers of pieces.
TEST(AnalysisInPieces, RandomFilesGiveTheOnePieceReport) {
  // A fixed seed, and plain remainders in place of the library's distributions, whose results may
  // differ between implementations: the same files come up on each run, and a failure can be
  // repeated.
  std::mt19937 random(1994);
  PieceAnalysis plain;
  PieceAnalysis withUserId(true);
  const char* fields[] = {"",  "1",        "2",   "3",   "7.25",   ".5",  "10",  "-3", "1e3",
                          "abc", "USER07", "09:41", "\"on foot, mostly\"", "\"by\r\nbus\"", "\"x", "2.5"};
  // CR LF stands three times to make it the commonest end, 3 of 7. The empty end joins a line to
  // the next one, and a Ctrl-Z hides all that follows it.
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "", "\x1a"};
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // 0 to 11 lines of 0 to 5 fields each, so empty files and empty lines occur as well as lines
    // with more fields than there are questions.
    for (int line = static_cast<int>(random() % 12); line > 0; --line) {
      for (int field = static_cast<int>(random() % 6); field > 0; --field)
        bytes += std::string(fields[random() % std::size(fields)]) + ",";
      if (random() % 5 == 0) bytes += "tail";
      bytes += ends[random() % std::size(ends)];
    }
    PieceAnalysis& analysis = random() % 2 == 0 ? plain : withUserId;
    analysis.holds(bytes);
    int pieces = 2 + static_cast<int>(random() % 30);
    ASSERT_EQ(analysis.inPieces(pieces), analysis.inPieces(1)) << testing::PrintToString(bytes) << " in " << pieces;
  }
}

// Lines over the cap in later pieces are named by their line in the file.
TEST(AnalysisInPieces, LongLinesAreNamedByTheirLineInTheFile) {
  std::string bytes;
  for (int i = 1; i <= 40; ++i) {
    bytes += i == 23 || i == 31 ? "5," + std::string(TextLines::kLineCap + 10, '1') : "5,1,1,";
    bytes += i % 2 ? "\r\n" : "\n";
  }
  PieceAnalysis analysis;
  analysis.holds(bytes);
  PieceReport whole = analysis.inPieces(1);
  ASSERT_EQ(whole.counts.end()[-3], 2);   // long lines
  ASSERT_EQ(whole.counts.end()[-2], 23);  // the first
  // A piece can only number its lines from its own start, so the first long line is 23 in each
  // reading only if the lines of the pieces before it are added.
  for (int pieces : {2, 3, 5, 8, 13}) EXPECT_EQ(analysis.inPieces(pieces), whole) << pieces;
}

// Another station rolls a failed append back (the file cut short, then
// written again) while the report reads the file in pieces: the report
// never breaks, and counts no more lines than the file ever held.
TEST(AnalysisInPieces, AFileCutShortWhileTalliedIsNoFault) {
  // 30000 lines of 11 bytes, each with one bar answer, so the bar count stands for the number of
  // lines counted.
  std::string bytes;
  for (int i = 0; i < 30000; ++i) bytes += "7.25,2,1,\r\n";
  TempDir dir;
  std::string name = dir.write("RESULTS.DAT", bytes);
  OpenFile writing(::open(name.c_str(), O_WRONLY | O_CLOEXEC));
  std::atomic<bool> done{false};
  std::thread station([&] {
    for (int i = 0; !done; ++i) {
      // Multiplying by 7919 and taking the remainder spreads the cuts over the file, mostly inside
      // a line. The pwrite then puts the same bytes back, so the file is at any moment either
      // whole or a shorter version of itself.
      ASSERT_EQ(::ftruncate(writing.fd(), static_cast<off_t>((i * 7919) % bytes.size())), 0);
      ASSERT_EQ(::pwrite(writing.fd(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
  });
  for (int round = 0; round < 30; ++round) {
    TestRun r;
    Questions questions(r.questionnaire);
    questions.bar(1, "Food?", "Very poor", "Excellent");
    questions.options(2, "Travel?", {"Car", "Bus", "Bicycle"});
    questions.yesNo(3, "Salad bar?");
    Tallies tallies;
    ASSERT_TRUE(tallyResultsFile(name, r.questionnaire, r.program.resultsLayout(), tallies, 1 + round % 8));
    // Only an upper bound can be asked for, since a reading that meets the short file rightly
    // counts less. The 8 allowed on top equals the largest number of pieces used, 1 + 7.
    EXPECT_LE(tallies.questions.at(1).barCount, 30000 + 8);
  }
  // The thread uses `done`, `bytes` and `writing` by reference, so it must have ended before they
  // go out of scope; a std::thread destroyed while still joinable would also end the program.
  done = true;
  station.join();
}

// A file large enough to be read in pieces of its own accord.
TEST(AnalysisInPieces, ALargeFileReadOnTheCoresGivesTheOnePieceReport) {
  std::string bytes;
  // More than three times kPieceBytes, so the size alone calls for several pieces. The answers run
  // through 0 to 10 in steps of a quarter and through options 0 to 4, of which 0 and 4 go to
  // Others, so each kind of count is in use.
  for (int i = 0; bytes.size() < 3 * static_cast<std::size_t>(kPieceBytes); ++i)
    bytes += std::to_string(i % 41 * 0.25) + "," + std::to_string(i % 5) + "," + (i % 3 ? "1" : "2") + ",\r\n";
  PieceAnalysis analysis;
  analysis.holds(bytes);
  EXPECT_EQ(analysis.inPieces(0), analysis.inPieces(1));
}

// The tally splits every line anyway: the shapes it gives for the fit
// check are those of splitting the line on its own, for any number of
// questions and leading fields, one line at a time or two side by side.
TEST(AnalysisTally, ShapesAreThoseOfTheSplitLine) {
  std::mt19937 random(2026);
  const char* fields[] = {"",  "5", "USER07", "09:41", "\"by bus, fast\"", "\"x", "7.25", "\"a\"b\"", "a\"b",
                          "123456789012345678", "\"\""};
  // The tally knows in advance how many fields it needs, the leading ones and one for each
  // question. These loops cover lines with fewer, as many and more fields than that, down to a
  // tally that needs none.
  for (int questions = 0; questions <= 3; ++questions) {
    // With a quote as separator the same character both parts the fields and could open a quoted
    // text, the case in which two ways of splitting would most easily disagree.
    for (const char* separator : {",", "\""}) {
      for (int leading = 0; leading <= 2; ++leading) {
        TestRun r;
        Questions build(r.questionnaire);
        for (int q = 1; q <= questions; ++q) build.options(q, "Q?", {"A", "B"});
        r.questionnaire.separator = separator;
        r.settings.withUserId = leading >= 1;
        r.settings.withTimeStamp = leading >= 2;
        Tallies tallies;
        AnalysisTally tally(r.questionnaire, r.program.resultsLayout(), tallies);
        auto randomLine = [&] {
          std::string line;
          for (int n = static_cast<int>(random() % 7); n > 0; --n) {
            line += fields[random() % std::size(fields)];
            // One field in five gets no separator: it runs into the next one, or at the end of the
            // line is left as text that no separator ends.
            if (random() % 5 != 0) line += separator;
          }
          return line;
        };
        // What the check sees of a shape.
        auto seen = [&](const LineShape& shape) {
          return std::tuple(shape.line, shape.fields, shape.unended, shape.leadingField(0, separator),
                            shape.leadingField(1, separator));
        };
        for (int round = 0; round < 300; ++round) {
          std::string a = randomLine();
          std::string b = randomLine();
          ASSERT_EQ(seen(tally.tallyLine(a)), seen(shapeOf(a, separator))) << testing::PrintToString(a);
          // The same two lines again, now as a pair: each must give the shape it gives alone,
          // whatever the length and the quotes of its neighbour.
          std::array<LineShape, 2> both = tally.tallyLines(a, b);
          ASSERT_EQ(seen(both[0]), seen(shapeOf(a, separator))) << testing::PrintToString(a);
          ASSERT_EQ(seen(both[1]), seen(shapeOf(b, separator))) << testing::PrintToString(b);
          // The tally notes no more leading fields than the layout has, and no more than the line
          // holds: with two leading fields and a line of one field, `known` is 1.
          ASSERT_EQ(both[0].known, std::min(leading, both[0].fields));
        }
      }
    }
  }
}

}  // namespace
