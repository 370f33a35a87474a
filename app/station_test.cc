// The station in-process: respondent after respondent on the test console,
// with the sample questionnaire. On the scripted terminal a then() is time
// passing with no key: the keyboard still before a title screen, a second
// of idle time in a question.
#include "app/station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line_error.h"
#include "app/run_program.h"
#include "tests/support/test_run.h"

namespace {

using std::chrono::milliseconds;

const auto kTimePasses = [] {};

class StationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string definition = sampleQuestionnaire();
    ASSERT_FALSE(definition.empty());
    options.dosArguments = {dir.write("canteen.dat", definition), "/A=" + dir.file("canteen.res")};
    options.quitWord = "stop";
  }
  void run() { runStation(t.program, options, &journal); }
  // The keyboard still, then a title screen takes `keys`.
  ScriptedTerminal& atTheTitle(std::string_view keys) { return t.terminal.then(kTimePasses).type(keys); }
  // The shortest interview: option 2, the bar as it starts, yes; the key
  // that leaves the closing screen.
  void quickInterview() { atTheTitle("x").type("2\r").type("\r").type("1\r").type("x"); }
  void quit() { atTheTitle("stop"); }
  std::string results() const { return dir.read("canteen.res"); }

  TempDir dir;
  TestRun t;
  StationOptions options;
  std::ostringstream journal;
};

TEST_F(StationRun, RespondentAfterRespondentEachStartingFresh) {
  quickInterview();
  // Option 1, the bar one step right, no.
  atTheTitle("x").type("1\r").key(keys::kRight).type("\r").type("2\r").type("x");
  // Option 4 and its follow-ons; the bar in the middle again.
  atTheTitle("x").type("4\r").type("4\r").type("1\r").type("\r").type("2\r").type("x");
  quit();
  run();
  EXPECT_TRUE(t.terminal.keyboardLocked());
  EXPECT_TRUE(t.terminal.scriptDone());
  EXPECT_EQ(results(), "2,,,,5,1,\r\n1,,,,5.25,2,\r\n4,4,1,,5,2,\r\n");
  std::string file = dir.file("canteen.res");
  EXPECT_EQ(journal.str(), "tovi: 09:41 interview 1 recorded as line 1 of " + file + "\n" +
                               "tovi: 09:41 interview 2 recorded as line 2 of " + file + "\n" +
                               "tovi: 09:41 interview 3 recorded as line 3 of " + file + "\n");
}

TEST_F(StationRun, JournalCountsTheLinesAlreadyThere) {
  dir.write("canteen.res", "1,,,,5,1,\r\n2,,,,5,1,\r\nno line end");
  quickInterview();
  quit();
  run();
  EXPECT_NE(journal.str().find("interview 1 recorded as line 4 of "), std::string::npos) << journal.str();
}

TEST_F(StationRun, KeysTypedOnTheClosingScreenNeverReachTheNextTitle) {
  // An impatient respondent: the key that leaves the closing screen, and
  // the next answers straight after it; then keys already typed while the
  // next title screen is drawn.
  atTheTitle("x").type("2\r").type("\r").type("1\r").type("x");
  t.terminal.type("x2\r\r1\rx");
  t.terminal.then(kTimePasses).ahead(Key::byte('x')).ahead(Key::byte('y'));
  quit();
  run();
  EXPECT_TRUE(t.terminal.scriptDone());
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
}

TEST_F(StationRun, AbandonedAfterTheIdleTime) {
  options.idle = milliseconds(3000);
  // Gone after the first answer: three seconds pass in the bar question.
  atTheTitle("x").type("2\r").then(kTimePasses).then(kTimePasses).then(kTimePasses);
  t.terminal.then(kTimePasses).then(
      [this] { EXPECT_EQ(t.row(21).substr(39, 22), "Press any key to start") << "no title after the idle time"; });
  // A slow respondent is not dropped: two seconds in the bar, then on.
  atTheTitle("x").type("2\r").then(kTimePasses).then(kTimePasses).type("\r").type("1\r");
  // Gone from the closing screen: the line stays, the title comes back.
  t.terminal.then(kTimePasses).then(kTimePasses).then(kTimePasses);
  quit();
  run();
  EXPECT_TRUE(t.terminal.scriptDone());
  EXPECT_EQ(results(), "2,,,,5,1,\r\n");
  EXPECT_NE(journal.str().find("interview 1 recorded as line 1"), std::string::npos) << journal.str();
}

TEST_F(StationRun, ADefinitionFaultEndsTheStationAtOnce) {
  options.dosArguments[0] = dir.write("broken.dat", "[Main]\r\nTitle=Broken\r\n\r\n[01]\r\nType=XYZ\r\nPrompt=What?\r\n");
  quickInterview();
  int status = endStatus([&] { run(); });
  TestRun once;
  once.terminal.type("x");
  int onceStatus = endStatus([&] { runProgram(once.services(), options.dosArguments); });
  EXPECT_EQ(status, kExitWrongInput);
  EXPECT_EQ(status, onceStatus);
  EXPECT_TRUE(t.terminal.keyboardLocked());
  EXPECT_EQ(results(), "");
  EXPECT_EQ(t.row(1), once.row(1));
}

TEST_F(StationRun, AWriteFailureEndsTheStation) {
  quickInterview();
  // The results file turns into a directory while the second respondent
  // answers: the append fails, and the station ends with it.
  atTheTitle("x").then([this] {
    std::filesystem::remove(dir.file("canteen.res"));
    std::filesystem::create_directory(dir.file("canteen.res"));
  });
  t.terminal.type("2\r").type("\r").type("1\r").type("x");
  quit();
  EXPECT_THROW(run(), FileFailure);
  EXPECT_EQ(journal.str().find("interview 2"), std::string::npos);
}

TEST_F(StationRun, OnceOnlyAndAnalysisAreCommandLineErrors) {
  for (const char* switches : {"/N /U", "/U /N", "/S"}) {
    TestRun r;
    StationOptions o = options;
    std::istringstream words(switches);
    for (std::string word; words >> word;) o.dosArguments.push_back(word);
    EXPECT_THROW(runStation(r.program, o, nullptr), CommandLineError) << switches;
    EXPECT_EQ(r.terminal.presents(), 0) << switches;
  }
}

TEST(StationTitleWait, TheQuitWordAndOtherKeys) {
  const struct {
    const char* quitWord;
    std::vector<Key> keys;
    bool startsInterview;
    std::size_t keysTaken;
  } cases[] = {
      {"stop", {Key::byte('s'), Key::byte('t'), Key::byte('o'), Key::byte('p')}, false, 4},
      {"stop", {Key::byte('x')}, true, 1},
      {"stop", {Key::byte('s'), Key::byte('t'), Key::byte('x')}, true, 3},  // held keys gone with it
      {"stop", {Key::byte('s'), Key::byte('s')}, true, 2},
      {"stop", {Key::byte('S'), Key::byte('T'), Key::byte('O'), Key::byte('P')}, true, 1},  // case counts
      {"stop", {Key::byte('s'), keys::kF1}, true, 2},
      {"", {Key::byte('s')}, true, 1},
      {"", {keys::kUnknown}, true, 1},
  };
  for (const auto& c : cases) {
    ScriptedTerminal terminal;
    for (const Key& key : c.keys) terminal.key(key);
    terminal.type("z");  // what comes after
    Console console(terminal);
    EXPECT_EQ(waitForRespondent(console, c.quitWord), c.startsInterview) << c.quitWord << " " << c.keysTaken;
    EXPECT_EQ(console.waitKey(), c.keysTaken < c.keys.size() ? c.keys[c.keysTaken] : Key::byte('z'));
  }
}

TEST(StationWords, ReadFromTheCommandLine) {
  StationOptions o = readStationWords({"--idle=0.1", "--quit=bye", "--idle=2", "SURVEY.DAT", "/T", "--quit=x"});
  EXPECT_EQ(o.idle, milliseconds(120000));
  EXPECT_EQ(o.quitWord, "bye");
  EXPECT_EQ(o.dosArguments, (std::vector<std::string>{"SURVEY.DAT", "/T", "--quit=x"}));
  StationOptions none = readStationWords({});
  EXPECT_EQ(none.idle, std::nullopt);
  EXPECT_EQ(none.quitWord, "");
  EXPECT_TRUE(none.dosArguments.empty());
  for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
           {"--idle=0"}, {"--idle=soon"}, {"--idle"}, {"--quit="}, {"--quit=two words"}, {"--quit"},
           {"--check", "SURVEY.DAT"}, {"--", "SURVEY.DAT"}}) {
    EXPECT_THROW(readStationWords(words), CommandLineError) << words[0];
  }
}

}  // namespace
