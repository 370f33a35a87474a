/*
 * Exercises the command line against real files in temporary directories, with a test console that
 * records what is shown. Table-driven cases pass through commandWords and then processSwitches,
 * and the resulting settings, the files on disk and the screen are compared with what is expected.
 * Tests that use bare file names move the process into their directory through InDirectory. That
 * directory is shared by the whole process, so it has to be put back before the next test.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_run.h"

namespace {

// Applies the program's own limit of ten words, so the cases below meet the same cut as a real
// command line.
std::vector<std::string> words(const std::vector<std::string>& arguments) {
  return commandWords(arguments, kArgumentLimit);
}

// Runs the working directory inside `dir` for the life of the object.
class InDirectory {
 public:
  // The old directory is saved in the initialiser, before the body changes it. Declare the object
  // after its TempDir: destruction runs in reverse, so the process leaves the directory before the
  // TempDir is destroyed.
  explicit InDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

}  // namespace

// The shell has split the line already: each argument is one word, blanks
// and case as typed.
TEST(CommandLine, EachArgumentIsOneWordAsTyped) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> expected;
  };
  // The tab case shows that white space inside an argument does not split it. In the last case /S
  // and /N are the 11th and 12th words and are dropped.
  const Case cases[] = {
      {{}, {}},
      {{"my.dat", "/a=res.txt"}, {"my.dat", "/a=res.txt"}},
      {{"My Survey/s.dat", "/A=My Survey/r.res"}, {"My Survey/s.dat", "/A=My Survey/r.res"}},
      {{"my.dat\t/n"}, {"my.dat\t/n"}},
      {{"", "my.dat", ""}, {"my.dat"}},  // an empty argument is no word
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "/S", "/N"},
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.arguments), c.expected);
}

// The rows fill these members by position, so the four flags must keep this order.
struct SwitchCase {
  std::vector<std::string> arguments;
  std::string resultsName;  // as it ends up in the settings
  bool analyse, userId, timeStamp, onceOnly;
};

// The file on disk is MY.DAT while the words say my.dat, so each row also relies on the lookup
// that disregards case; the settings must still hold the name as typed.
TEST(CommandLine, SwitchesAreJudgedByTheirFirstTwoCharacters) {
  TempDir dir;
  dir.write("MY.DAT", "Title=x\r\n");
  InDirectory here(dir.path());
  // Row order matters, because the rows share one directory. The first row creates RESULTS.DAT,
  // and the /S rows need it to exist, since a report refuses a missing results file. In the last
  // row my.dat and 2 to 10 make ten words, so /S and /T fall away.
  const SwitchCase cases[] = {
      {{"my.dat"}, "RESULTS.DAT", false, false, false, false},
      {{"my.dat", "/a=res.txt"}, "res.txt", false, false, false, false},
      {{"my.dat", "/a=Res Two.txt"}, "Res Two.txt", false, false, false, false},
      {{"my.dat", "/ANSWERS.TXT"}, "SWERS.TXT", false, false, false, false},
      {{"my.dat", "/A=ONE.TXT", "/A=TWO.TXT"}, "TWO.TXT", false, false, false, false},
      {{"my.dat", "/s /n"}, "RESULTS.DAT", true, false, false, false},  // one word: /S
      {{"my.dat", "/SUMMARY"}, "RESULTS.DAT", true, false, false, false},
      {{"my.dat", "/n", "/t", "/X", "/?"}, "RESULTS.DAT", false, true, true, false},
      {{"my.dat", "/U", "/N"}, "RESULTS.DAT", false, true, false, true},
      {{"my.dat", "/N", "/U"}, "RESULTS.DAT", false, true, false, true},
      {{"my.dat", "2", "3", "4", "5", "6", "7", "8", "9", "10", "/S", "/T"}, "RESULTS.DAT", false, false, false, false},
  };
  for (const SwitchCase& c : cases) {
    TestRun t;
    t.settings = processSwitches(t.console, words(c.arguments));
    const Settings& s = t.settings;
    EXPECT_EQ(s.definitionFileName, "my.dat");
    EXPECT_EQ(s.resultsFileName, c.resultsName) << c.arguments[1];
    EXPECT_EQ(s.analyseOnly, c.analyse);
    EXPECT_EQ(s.withUserId, c.userId);
    EXPECT_EQ(s.withTimeStamp, c.timeStamp);
    EXPECT_EQ(s.onceOnly, c.onceOnly);
    // The count is taken after the cut: the last row passes twelve arguments and expects 10.
    EXPECT_EQ(s.argumentCount, static_cast<int>(std::min<std::size_t>(c.arguments.size(), 10)));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / c.resultsName)) << "created by the test-open";
  }
}

// Without any word the default results name is in small letters, unlike the RESULTS.DAT that
// applies once a data file is named.
TEST(CommandLine, NoWordsGiveTheLowerCaseDefaults) {
  TempDir dir;
  dir.write("tovi.dat", "Title=x\r\n");
  InDirectory here(dir.path());
  TestRun t;
  t.settings = processSwitches(t.console, words({}));
  EXPECT_EQ(t.settings.definitionFileName, "tovi.dat");
  EXPECT_EQ(t.settings.resultsFileName, "results.dat");
  EXPECT_EQ(t.settings.argumentCount, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "results.dat"));
}

// No change of directory here: the names are built with dir.file, for the data file and after /a=
// alike.
TEST(CommandLine, FileNamesResolveWithoutRegardToCase) {
  TempDir dir;
  dir.write("canteen.dat", "Title=x\r\n");
  dir.write("Results.Dat", "");
  TestRun t;
  t.settings = processSwitches(t.console, words({dir.file("canteen.dat"), "/a=" + dir.file("results.dat")}));
  EXPECT_EQ(t.settings.definitionFileName, dir.file("canteen.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "RESULTS.DAT"));  // found, not created anew
}

// No file is set up, because help must end the run before either file is tested. "/D.dat" counts
// as help since it has no second slash, and the /S that follows in each case must make no
// difference.
TEST(CommandLine, HelpScreensAreWrittenAsPlainLines) {
  struct Case {
    std::string first;
    bool usage;
  };
  for (const Case& c : {Case{"/?", true}, {"/h", true}, {"?", true}, {"hello.dat", true}, {"H", true},
                        {"/HELP", true}, {"/d", false}, {"/DATA", false}, {"/D.dat", false}}) {
    TestRun t;
    EXPECT_EQ(endStatus([&] { t.settings = processSwitches(t.console, words({c.first, "/S"})); }), 0) << c.first;
    const std::string& out = t.terminal.teletypeOutput();
    EXPECT_EQ(out.rfind("Tovi:  The Marvolen\n       Autumn 1994 version\n\n", 0), 0u) << c.first;
    if (c.usage) {
      EXPECT_NE(out.find("\n       Zorna datafile [/A=answerfile] [/N] [/T] [/S] | [/?|/H] | [/D]\n\n"),
                std::string::npos);
      EXPECT_NE(out.find("\n                        - only with /N\n"), std::string::npos);
      // One newline for each entry of the usage table, blank lines included; the format help below
      // has 20.
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 14);
    } else {
      EXPECT_NE(out.find("\n       DATAFILE format\n"), std::string::npos);
      EXPECT_NE(out.find("\n                      related Opt= line.  More than one allowed.\n"),
                std::string::npos);
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 20);
    }
    EXPECT_FALSE(t.console.screenMode()) << "nothing is cleared or positioned";
  }
}

// The refusal comes after the test-open, so RESULTS.DAT must exist although the run ends with an
// error.
TEST(CommandLine, OnceOnlyWithoutUserIdIsRefusedAfterTheFileTests) {
  TempDir dir;
  dir.write("MY.DAT", "Title=x\r\n");
  InDirectory here(dir.path());
  TestRun t;
  EXPECT_EQ(endStatus([&] { t.settings = processSwitches(t.console, words({"my.dat", "/u"})); }), kExitWrongInput);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "RESULTS.DAT"));
  // The title has 18 characters, and 62 blanks fill the row to 80.
  EXPECT_EQ(t.row(1), "Tovi:  FATAL ERROR" + std::string(62, ' '));
  EXPECT_EQ(t.row(2).substr(0, 35), "       /U can only be used with /N.");
  // The first and the last row stand for the whole screen: colour 7 on 0 across all 80 columns.
  EXPECT_TRUE(hasColours(t.screen(), 1, 1, 80, 7, 0));
  EXPECT_TRUE(hasColours(t.screen(), 25, 1, 80, 7, 0));
}
