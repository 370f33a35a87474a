// File names from the built binary's command line: a file that exists is
// found whatever the case, a file that is created gets the name as typed,
// a name quoted in the shell may hold blanks, and an absolute path is a
// file, never a help switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"
#include "tests/support/tovi_run.h"

namespace {

const std::string kOneQuestion = "Title=T\r\n[01]\r\nType=YES\r\nPrompt=Happy?\r\n";

bool exists(const TempDir& dir, const std::string& name) { return std::filesystem::exists(dir.path() / name); }

TEST(FileNames, ACreatedFileGetsTheNameAsTyped) {
  TempDir dir;
  dir.write("s.dat", kOneQuestion);
  std::filesystem::create_directory(dir.path() / "out");
  // An interview run makes the file before it finds it has no terminal
  // (the report never makes one).
  ToviRun run = runToviIn(dir, "s.dat /A=OUT/canteen.res");
  ASSERT_EQ(run.status, kExitFileFailure) << run.output << run.errors;
  EXPECT_TRUE(exists(dir, "out/canteen.res"));
  EXPECT_FALSE(exists(dir, "out/CANTEEN.RES"));
  EXPECT_FALSE(exists(dir, "OUT")) << "the folder that exists is used";
  // No /A=: the default name, as the program spells it.
  run = runToviIn(dir, "s.dat");
  ASSERT_EQ(run.status, kExitFileFailure) << run.output << run.errors;
  EXPECT_TRUE(exists(dir, "RESULTS.DAT"));
}

TEST(FileNames, AnExistingFileIsFoundWhateverTheCase) {
  TempDir dir;
  dir.write("SURVEY.DAT", kOneQuestion);
  dir.write("Old.Res", "1,\r\n2,\r\n1,\r\n");
  ToviRun run = runToviIn(dir, "survey.dat /a=OLD.RES /s");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("Yes)                                 2  67%"), std::string::npos) << run.output;
  EXPECT_FALSE(exists(dir, "OLD.RES"));
  EXPECT_FALSE(exists(dir, "survey.dat"));
}

TEST(FileNames, QuotedNamesWithBlanksAreOneWord) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "My Survey");
  dir.write("My Survey/s.dat", kOneQuestion);
  dir.write("My Survey/r.res", "2,\r\n");
  ToviRun run = runToviIn(dir, "'My Survey/s.dat' '/A=My Survey/r.res' /S");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find("No)                                  1 100%"), std::string::npos) << run.output;
  EXPECT_FALSE(exists(dir, "MY"));
  EXPECT_FALSE(exists(dir, "My"));
  EXPECT_FALSE(exists(dir, "RESULTS.DAT"));
}

// The same in an interview, typed at in a terminal.
TEST(FileNames, InterviewRecordsToANameWithABlank) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "My Survey");
  dir.write("My Survey/Staff Survey.dat", kOneQuestion);
  TmuxOptions options;
  options.workingDirectory = dir.path().string();
  TmuxSession tmux({TOVI_BINARY, "my survey/staff survey.dat", "/A=My Survey/Answers Today.res"}, options);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitFor("Press any key to start")) << tmux.lastScreen();
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitFor("Happy?")) << tmux.lastScreen();
  tmux.sendText("2");
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitFor("Press any key to exit")) << tmux.lastScreen();
  tmux.sendKey("Enter");
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(dir.read("My Survey/Answers Today.res"), "2,\r\n");
  EXPECT_FALSE(exists(dir, "MY"));
}

// /D, /H and /? are switches as a first word; with a second "/" the word is
// a path. (/dev/../ and /home/../ lead back to the test's own folder.)
TEST(FileNames, AnAbsolutePathIsNeverAHelpSwitch) {
  TempDir dir;
  dir.write("h.dat", kOneQuestion);
  dir.write("r.res", "1,\r\n");
  std::string here = std::filesystem::canonical(dir.path()).string();
  std::vector<std::string> firstWords = {"/dev/.." + here + "/h.dat", here + "/h.dat"};
  if (std::filesystem::is_directory("/home")) firstWords.push_back("/home/.." + here + "/h.dat");
  for (const std::string& first : firstWords) {
    ToviRun run = runToviIn(dir, shellQuoted(first) + " /A=r.res /S");
    ASSERT_EQ(run.status, 0) << first << "\n" << run.output << run.errors;
    EXPECT_EQ(run.output.rfind("T\n()\n", 0), 0u) << first << "\n" << run.output;
  }
  // The DOS switches themselves.
  ToviRun formatHelp = runToviIn(dir, "/D");
  EXPECT_EQ(formatHelp.status, 0);
  EXPECT_NE(formatHelp.output.find("DATAFILE format"), std::string::npos);
  ToviRun usage = runToviIn(dir, "/HELP");
  EXPECT_EQ(usage.status, 0);
  EXPECT_NE(usage.output.find("Display this help"), std::string::npos);
  // A device path names a definition file (one that cannot be read as one).
  ToviRun device = runToviIn(dir, "/dev/null");
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.output.rfind("Tovi:  FATAL ERROR\n       Program couldn't find data file /DEV/NULL\n", 0), 0u)
      << device.output;
}

// A name that holds control characters (a file in a shared directory that
// a glob passes on) shows ? in their place in every message on standard
// error, so the name cannot drive the terminal; other letters stay.
TEST(FileNames, ControlCharactersOfANameNeverReachTheTerminal) {
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  dir.write("r\x1b[1m.res", "1,2,\r\n");
  dir.write("b\xc3\xbc\x1b.dat", "Title=T\r\n[01]\r\nType=XYZ\r\nPrompt=p\r\n");
  struct Case { std::string arguments; std::string errors; };
  const Case cases[] = {
      {"canteen.dat '/A=no\x1b]2;x\x07.res' /S", "tovi: cannot open no?]2;x?.res: No such file or directory\n"},
      {"--check 'no\x1b[31m.dat'", "tovi: cannot open no?[31m.dat: No such file or directory\n"},
      {"--export=csv canteen.dat '/A=no\x9b\x31m.res'", "tovi: cannot open no?1m.res: No such file or directory\n"},
      {"canteen.dat '/A=Umfrage \xc3\xbc.res' /S", "tovi: cannot open Umfrage \xc3\xbc.res: No such file or directory\n"},
      {"--export=csv 'b\xc3\xbc\x1b.dat'", "b\xc3\xbc?.dat:3: error: "},
      {"canteen.dat '/A=r\x1b[1m.res' /S", "tovi: r"},  // the line check shows the name its own way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ToviRun run = runToviIn(dir, c.arguments, "export LC_ALL=C.UTF-8 && ");
    EXPECT_EQ(run.errors.substr(0, c.errors.size()), c.errors);
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
  }
}

}  // namespace
