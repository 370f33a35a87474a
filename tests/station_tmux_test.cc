// A station in a real terminal: the built binary with --station inside
// tmux, respondent after respondent, typed at with the keys a respondent
// (or a prankster) would press, ended as an operator would end it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "console/program_end.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

using std::chrono::milliseconds;

const std::string kTovi = TOVI_BINARY;

// The keys that would interrupt, quit, suspend, stop or start the output.
const char* const kBreakKeys[] = {"C-c", "C-\\", "C-z", "C-s", "C-q"};

// The modes the terminal is normally in, as `stty -a` lists them.
void expectNormalModes(const std::string& sttyOutput) {
  std::string text = " " + sttyOutput;
  for (char& c : text)
    if (c == '\n') c = ' ';
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon"}) {
    EXPECT_NE(text.find(std::string(" ") + mode + " "), std::string::npos) << mode << " is not back on";
    EXPECT_EQ(text.find(std::string(" -") + mode + " "), std::string::npos) << mode << " is still off";
  }
}

class StationInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::string definition = sampleQuestionnaire();
    ASSERT_FALSE(definition.empty());
    dir.write("canteen.dat", definition);
  }

  // Starts `tovi --station OPTIONS canteen.dat /A=canteen.res` through a
  // shell that keeps the station's pid, exit status and the terminal modes
  // after it (then waits, so the pane stays as the station left it), with
  // standard error going to the file "journal" (or to the terminal).
  void start(const std::string& options, bool journal = true) {
    std::string station = shellQuoted(kTovi) + " --station " + options + " canteen.dat /A=canteen.res";
    std::string inner = "echo $$ > pid; exec " + station + (journal ? " 2> journal" : "");
    TmuxOptions here;
    here.workingDirectory = dir.path().string();
    tmux = std::make_unique<TmuxSession>(
        shellCommand("sh -c " + shellQuoted(inner) + "; echo $? > status; stty -a > modes; echo ended; read x"), here);
    ASSERT_TRUE(tmux->started());
    expectTitle();
  }

  void expectRow(int row, const std::string& text) {
    EXPECT_TRUE(tmux->waitForRow(row, text)) << "row " << row << " never showed " << text << "\n"
                                              << tmux->lastScreen();
  }
  void expectTitle() { expectRow(21, "Press any key to start"); }

  // The keys change nothing: the screen stays as it was (given time to
  // change, since nothing happening cannot be waited for otherwise), and the
  // station is still running.
  void expectBreakKeysIgnored(const std::string& screen) {
    SCOPED_TRACE(screen);
    std::vector<std::string> before = tmux->rows();
    for (const char* key : kBreakKeys) tmux->sendKey(key);
    EXPECT_FALSE(tmux->waitUntil([&](const std::vector<std::string>& rows) { return rows != before; },
                                 milliseconds(600)))
        << tmux->lastScreen();
    EXPECT_FALSE(tmux->exited());
  }

  // The shortest interview: option 2, the bar as it starts, yes.
  void answerQuickly() {
    tmux->sendKey("Enter");
    expectRow(6, " 1) How often do you eat in the staff canteen?");
    tmux->sendText("2");
    expectRow(21, "Please enter your choice: 2");
    tmux->sendKey("Enter");
    expectRow(8, " 5) How do you rate the quality of the food?");
    tmux->sendKey("Enter");
    expectRow(6, " 6) Would you like a salad bar in the canteen?");
    tmux->sendText("1");
    tmux->sendKey("Enter");
    expectRow(23, "Press any key to exit...");
  }

  std::optional<int> endedWith() {
    if (!tmux->waitFor("ended")) return std::nullopt;
    std::string status = dir.read("status");
    if (status.empty()) return std::nullopt;
    return std::stoi(status);
  }
  pid_t stationPid() const { return static_cast<pid_t>(std::stol(dir.read("pid"))); }
  std::string results() const { return dir.read("canteen.res"); }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(StationInTmux, ThreeRespondentsInARowGiveThreeLines) {
  start("");
  // The first: option 2, the bar left in the middle, yes.
  answerQuickly();
  tmux->sendKey("Enter");
  expectTitle();
  // The second: option 1, the bar one step right, no.
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux->sendKey("Right");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendText("2");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux->sendKey("Enter");
  expectTitle();
  // The third: option 4 and its two follow-ons; the bar starts in the
  // middle again, whatever the second respondent left.
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("4");
  tmux->sendKey("Enter");
  expectRow(6, " 2) What keeps you from eating in the canteen more often?");
  tmux->sendText("4");
  tmux->sendKey("Enter");
  expectRow(6, " 3) Would you come to the canteen if it opened for breakfast?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendText("2");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux->sendKey("Enter");
  expectTitle();

  EXPECT_EQ(results(), "2,,,,5,1,\r\n1,,,,5.25,2,\r\n4,4,1,,5,2,\r\n");
  // The journal: one line per recorded interview, with its line number.
  std::string journal = dir.read("journal");
  EXPECT_TRUE(std::regex_search(journal, std::regex("line 1 of [^\n]*canteen.res\n.*line 2 of [^\n]*\n.*line 3 of")))
      << journal;
  EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 3) << journal;
  ASSERT_EQ(kill(stationPid(), SIGTERM), 0);
  EXPECT_EQ(endedWith(), 0);
}

TEST_F(StationInTmux, BreakKeysChangeNothingOnAnyScreen) {
  start("");
  expectBreakKeysIgnored("title screen");
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("5");
  expectRow(21, "Please enter your choice: 5");
  expectBreakKeysIgnored("choice entry");
  tmux->sendKey("F1");
  expectRow(23, "Hit ANY KEY to continue...");
  expectBreakKeysIgnored("hint page");
  tmux->sendText("x");
  expectRow(21, "Please enter your choice: 5");
  tmux->sendKey("Enter");
  expectRow(22, "    Please specify:");
  tmux->sendText("\"by bus");
  expectRow(22, "    Please specify: \"by bus");  // echoed before the screen is taken as it stands
  expectBreakKeysIgnored("own text");
  tmux->sendText("\"");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  expectBreakKeysIgnored("bar");
  tmux->sendKey("Left");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  expectBreakKeysIgnored("yes/no");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  expectBreakKeysIgnored("closing screen");
  tmux->sendKey("Enter");
  expectTitle();
  EXPECT_EQ(results(), "\"by bus\",,,,4.75,1,\r\n");
}

TEST_F(StationInTmux, KeysTypedOnTheClosingScreenDoNotPassTheNextTitle) {
  start("");
  answerQuickly();
  // One key to leave, and the rest of an impatient respondent's answers as
  // a person types them, a tenth of a second apart.
  for (const char* key : {"Enter", "Enter", "2", "Enter"}) {
    tmux->sendKey(key);
    std::this_thread::sleep_for(milliseconds(100));
  }
  expectTitle();
  EXPECT_FALSE(tmux->waitUntil(
      [](const std::vector<std::string>& rows) { return rows.size() < 21 || rows[20].find("Press any key") == std::string::npos; },
      milliseconds(600)))
      << tmux->lastScreen();
  // The title screen still takes the next respondent's key.
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
}

TEST_F(StationInTmux, SigtermMidQuestionRestoresTheTerminalAndRecordsNothing) {
  start("");
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("2");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  ASSERT_EQ(kill(stationPid(), SIGTERM), 0);
  EXPECT_EQ(endedWith(), 0) << tmux->lastScreen();
  expectNormalModes(dir.read("modes"));
  EXPECT_EQ(tmux->format("#{cursor_flag}"), "1");
  EXPECT_EQ(results(), "");
  EXPECT_EQ(dir.read("journal"), "");
}

TEST_F(StationInTmux, SighupOnTheTitleScreenEndsTheStation) {
  start("");
  ASSERT_EQ(kill(stationPid(), SIGHUP), 0);
  EXPECT_EQ(endedWith(), 0) << tmux->lastScreen();
  expectNormalModes(dir.read("modes"));
}

TEST_F(StationInTmux, TheQuitWordEndsTheStation) {
  start("--quit=stop", false);
  // A start of the word, then another key: the interview starts, and the
  // held keys are not typed into the first question.
  tmux->sendText("st");
  tmux->sendText("x");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  EXPECT_EQ(tmux->row(21).substr(4), "Please enter your choice:") << tmux->lastScreen();
  tmux->sendText("2");
  tmux->sendKey("Enter");
  expectRow(8, " 5) How do you rate the quality of the food?");
  tmux->sendKey("Enter");
  expectRow(6, " 6) Would you like a salad bar in the canteen?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectRow(23, "Press any key to exit...");
  tmux->sendKey("Enter");
  expectTitle();
  // Standard error is the screen here: no journal line is written over it.
  for (const std::string& row : tmux->rows()) EXPECT_EQ(row.find("recorded"), std::string::npos) << row;
  tmux->sendText("stop");
  EXPECT_EQ(endedWith(), 0) << tmux->lastScreen();
  expectNormalModes(dir.read("modes"));
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
}

TEST_F(StationInTmux, AnIdleInterviewIsAbandonedAndTheTitleReturns) {
  start("--idle=0.05");  // three seconds
  tmux->sendKey("Enter");
  expectRow(6, " 1) How often do you eat in the staff canteen?");
  tmux->sendText("2");
  expectRow(21, "Please enter your choice: 2");
  expectTitle();
  EXPECT_EQ(results(), "");
  // A finished interview is kept, and its closing screen gives way too.
  answerQuickly();
  expectTitle();
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
}

TEST_F(StationInTmux, ADefinitionFaultEndsTheStationAtOnce) {
  dir.write("broken.dat", "[Main]\r\nTitle=Broken\r\n\r\n[01]\r\nType=XYZ\r\nPrompt=What?\r\n");
  TmuxOptions here;
  here.workingDirectory = dir.path().string();
  // The status the fault gives one interview, and the station.
  TmuxSession once({kTovi, "broken.dat", "/A=out.res"}, here);
  TmuxSession station({kTovi, "--station", "broken.dat", "/A=out.res"}, here);
  ASSERT_TRUE(once.started() && station.started());
  std::optional<int> status = once.waitForExit();
  ASSERT_TRUE(status.has_value()) << once.lastScreen();
  EXPECT_EQ(status, kExitWrongInput);
  EXPECT_EQ(station.waitForExit(), status) << station.lastScreen();
  EXPECT_EQ(station.rows(), once.rows());  // on the same screen
  EXPECT_EQ(dir.read("out.res"), "");
}

}  // namespace
