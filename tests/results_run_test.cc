// Whole runs around the results file: the report of the sample's results,
// in-process and from the built binary into a file, and the once-only rule
// over two runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

// Three interviews of the sample: an own text holding the separator, and
// follow-ons asked or not.
const char* const kSampleResults =
    "1,,,,5,1,\r\n"
    "3,2,,5.5,4.75,1,\r\n"
    "4,\"too far, from my desk\",2,,5,2,\r\n";

std::string questionLine(const std::string& text) { return text + std::string(79 - text.size(), ' ') + "\n"; }

const std::string kSampleReport =
    "Staff Canteen Survey\n"
    "(Tell us what you think of the food and the service)\n"
    "\n" +
    questionLine(" 1) How often do you eat in the staff canteen?") +
    "\n"
    "        1) Every day                        1  33%\n"
    "        2) Two or three times a week        0\n"
    "        3) Once a week or less              1  33%\n"
    "        4) Never                            1  33%\n"
    "       Others)                              0\n"
    "\n" +
    questionLine(" 2) What keeps you from eating in the canteen more often?") +
    "\n"
    "        1) The prices                       0\n"
    "        2) The choice of dishes             1  50%\n"
    "        3) The queues at lunch time         0\n"
    "        4) I bring my own lunch             0\n"
    "       Others)                              1  50%\n"
    "\n" +
    questionLine(" 3) Would you come to the canteen if it opened for breakfast?") +
    "\n"
    "       Yes)                                 0\n"
    "       No)                                  1 100%\n"
    "\n" +
    questionLine(" 4) How much would a vegetarian dish of the day make you come more often?") +
    "\n"
    "      0  = Not at all                       1   count\n"
    "      10 = A great deal                     5.5 average\n"
    "\n" +
    questionLine(" 5) How do you rate the quality of the food?") +
    "\n"
    "      0  = Poor                             3   count\n"
    // 14.75 / 3
    "      10 = Excellent                        4.9 average\n"
    "\n" +
    questionLine(" 6) Would you like a salad bar in the canteen?") +
    "\n"
    "       Yes)                                 2  67%\n"
    "       No)                                  1  33%\n"
    "\n"
    "---------------------------------------------------\n"
    "Produced using the Marvolen\n"
    "(Autumn 1994 version)\n";

struct ResultsRun : ::testing::Test {
  void SetUp() override { dir.write("canteen.dat", sampleQuestionnaire()); }
  TempDir dir;
};

TEST_F(ResultsRun, ReportOfTheSample) {
  dir.write("CANTEEN.RES", kSampleResults);
  TestRun t;
  runProgram(t.services(), {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res"), "/S"});
  EXPECT_EQ(t.terminal.teletypeOutput(), kSampleReport);
  EXPECT_FALSE(t.console.screenMode());
}

TEST_F(ResultsRun, ReportIntoAFileIsPlainText) {
  dir.write("canteen.res", kSampleResults);
  std::string command = "cd " + shellQuoted(dir.path().string()) + " && exec < /dev/null && " +
                        shellQuoted(TOVI_BINARY) + " CANTEEN.DAT /A=CANTEEN.RES /S > report.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("report.txt"), kSampleReport);
}

// One interview of the sample: every day, the middle of the bar, yes.
void interview(TestRun& t) { t.terminal.type("x1\r\r1\rx"); }

TEST_F(ResultsRun, OnceOnlyRefusesTheSecondRun) {
  std::vector<std::string> command = {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res"), "/N", "/U"};
  {
    TestRun first;
    interview(first);
    runProgram(first.services(), command);
    EXPECT_TRUE(first.terminal.scriptDone());
  }
  const std::string recorded = "USER07,1,,,,5,1,\r\n";
  ASSERT_EQ(dir.read("canteen.res"), recorded);

  TestRun second;
  interview(second);  // the first key only ends the refusal
  EXPECT_EQ(endStatus([&] { runProgram(second.services(), command); }), kExitRefused);
  EXPECT_EQ(second.row(1).substr(0, 50), "Questionnaire aborted because you are only allowed");
  EXPECT_EQ(second.row(2).substr(0, 20), "to complete it once!");
  EXPECT_EQ(dir.read("canteen.res"), recorded);  // the refused respondent added nothing

  TestRun other;
  other.login = FixedLoginName("user07");  // another name: case counts
  interview(other);
  runProgram(other.services(), command);
  EXPECT_EQ(dir.read("canteen.res"), recorded + "user07,1,,,,5,1,\r\n");
}

// Two stations with one login name finish at the same moment: both passed
// the start-up check, and the check under the file's lock at write time
// lets only the first record its line. The second sees the refusal in
// place of the closing screen.
TEST_F(ResultsRun, OnceOnlyHoldsForTwoStationsFinishingTogether) {
  std::vector<std::string> command = {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res"), "/N", "/U"};
  const std::string recorded = "USER07,1,,,,5,1,\r\n";
  TestRun second;
  second.terminal.type("x");  // past the start-up check: no line yet
  second.terminal.then([&] {
    TestRun first;  // the same name at another station, finishing first
    interview(first);
    runProgram(first.services(), command);
  });
  second.terminal.type("1\r\r1\r");
  bool refusalShown = false;
  second.terminal.then([&] {
    EXPECT_EQ(second.row(21).substr(39, 38), "YOU HAVE ALREADY COMPLETED THIS SURVEY");
    EXPECT_EQ(second.row(22).substr(39, 29), "Please hit any key to exit...");
    EXPECT_EQ(second.row(18).find("Thank you"), std::string::npos);
    EXPECT_EQ(dir.read("canteen.res"), recorded);
    refusalShown = true;
  });
  second.terminal.type("x");
  EXPECT_EQ(endStatus([&] { runProgram(second.services(), command); }), kExitRefused);
  EXPECT_TRUE(refusalShown);
  EXPECT_TRUE(second.terminal.scriptDone());
  EXPECT_EQ(second.row(1).substr(0, 50), "Questionnaire aborted because you are only allowed");
  EXPECT_EQ(dir.read("canteen.res"), recorded);
}

// The login name enters the results line in the results file's encoding,
// as it does when the questionnaire is code page 437 or UTF-8, and
// nothing in it breaks the line; the once-only check looks for it in that
// same form, so the same name is refused the second time.
TEST_F(ResultsRun, LoginNameInTheFilesEncodingAndOnceOnly) {
  const std::string cp437Definition =
      "[Main]\r\nTitle=Caf\x82 survey\r\n\r\n[01]\r\nType=YES\r\nPrompt=Lunch today?\r\n";
  const std::string utf8Definition =
      "[Main]\r\nTitle=Caf\xc3\xa9 survey\r\n\r\n[01]\r\nType=YES\r\nPrompt=Lunch today?\r\n";
  struct Case { std::string login; bool utf8; std::string line; };
  for (const Case& c : {
           Case{"USER07", false, "USER07,1,\r\n"},
           Case{"USER07", true, "USER07,1,\r\n"},
           Case{"jos\xc3\xa9", false, "jos\x82,1,\r\n"},
           Case{"jos\xc3\xa9", true, "jos\xc3\xa9,1,\r\n"},
           Case{"\xc5\x81ukasz", false, "Lukasz,1,\r\n"},
           Case{"\xc5\x81ukasz", true, "\xc5\x81ukasz,1,\r\n"},
           Case{"jos\xe9", false, "jos?,1,\r\n"},  // Latin-1, no UTF-8
           Case{"jos\xe9", true, "jos?,1,\r\n"},
           Case{"smith,j", true, "smith?j,1,\r\n"},
           Case{"\"x,y\"", false, "?x?y?,1,\r\n"},
           Case{"a\r\nb\x1a\x1b[2J", true, "a??b??[2J,1,\r\n"},
       }) {
    TempDir d;
    d.write("LUNCH.DAT", c.utf8 ? utf8Definition : cp437Definition);
    std::vector<std::string> command = {d.file("LUNCH.DAT"), "/A=" + d.file("LUNCH.RES"), "/N", "/U"};
    TestRun first;
    first.login = FixedLoginName(c.login);
    first.terminal.type("x1\rx");
    runProgram(first.services(), command);
    EXPECT_TRUE(first.terminal.scriptDone()) << c.line;
    EXPECT_EQ(d.read("LUNCH.RES"), c.line);

    TestRun second;
    second.login = FixedLoginName(c.login);
    second.terminal.type("x1\rx");
    EXPECT_EQ(endStatus([&] { runProgram(second.services(), command); }), kExitRefused) << c.line;
    EXPECT_EQ(d.read("LUNCH.RES"), c.line);
  }
}

// Without a login name once-only cannot hold (every respondent would
// pass): the run is refused before the first question, nothing recorded.
TEST_F(ResultsRun, OnceOnlyWithoutLoginNameIsRefused) {
  std::vector<std::string> command = {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res"), "/N", "/U"};
  TestRun t;
  t.login = FixedLoginName("");
  interview(t);
  EXPECT_EQ(endStatus([&] { runProgram(t.services(), command); }), kExitWrongInput);
  EXPECT_EQ(t.row(1).substr(0, 55), "Questionnaire aborted because /U needs your login name,");
  EXPECT_EQ(t.row(2).substr(0, 26), "and this session has none.");
  EXPECT_EQ(dir.read("canteen.res"), "");
  // With /N alone an empty name is simply an empty first field.
  TestRun plain;
  plain.login = FixedLoginName("");
  interview(plain);
  runProgram(plain.services(), {dir.file("canteen.dat"), "/A=" + dir.file("canteen.res"), "/N"});
  EXPECT_EQ(dir.read("canteen.res"), ",1,,,,5,1,\r\n");
}

}  // namespace
