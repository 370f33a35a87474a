// The built binary writing to a file or a pipe: plain text, never an
// escape sequence.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kTovi = TOVI_BINARY;

const char* const kUsageText =
    "Tovi:  The Marvolen\n"
    "       Autumn 1994 version\n"
    "\n"
    "       Zorna datafile [/A=answerfile] [/N] [/T] [/S] | [/?|/H] | [/D]\n"
    "\n"
    "       /?             Display this help\n"
    "       /A=answerfile  Store results in 'answerfile'\n"
    "       /N             Netware aware - store userid as first field\n"
    "       /U             Uniqueness check (allows completion once only)\n"
    "                        - only with /N\n"
    "       /D             Datafile format help\n"
    "       /T             Time stamp results with time in first field\n"
    "       /S             Analyse results file\n"
    "\n";

int run(const TempDir& dir, const std::string& command) {
  std::string line = "cd " + shellQuoted(dir.path().string()) + " && exec < /dev/null && " + command;
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlainOutput, UsageToAFile) {
  TempDir dir;
  ASSERT_EQ(run(dir, shellQuoted(kTovi) + " /? > usage.txt"), 0);
  EXPECT_EQ(dir.read("usage.txt"), kUsageText);
}

TEST(PlainOutput, UsageThroughAPipe) {
  TempDir dir;
  ASSERT_EQ(run(dir, shellQuoted(kTovi) + " /? | cat > usage.txt"), 0);
  EXPECT_EQ(dir.read("usage.txt"), kUsageText);
}

// A full screen drawn without a terminal comes out as its rows of text at
// the end, trailing blanks and empty rows dropped.
TEST(PlainOutput, FatalScreenToAFile) {
  TempDir dir;
  ASSERT_EQ(run(dir, shellQuoted(kTovi) + " NOSUCH.DAT > fatal.txt"), kExitFileFailure);
  EXPECT_EQ(dir.read("fatal.txt"),
            "Tovi:  FATAL ERROR\n"
            "       Program couldn't find data file NOSUCH.DAT\n"
            "       Try specifying the full path or a different file name.\n");
}

// A report, a check or a help text that cannot be written (a full disk) is
// a failure, never status 0 over an empty file.
TEST(PlainOutput, OutputThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  dir.write("survey.dat", "Title=T\r\n[01]\r\nType=YES\r\nPrompt=p\r\n");
  dir.write("RESULTS.DAT", "1,\r\n2,\r\n");
  for (const char* words : {"survey.dat /S", "--check --routes survey.dat", "--help", "/D"}) {
    SCOPED_TRACE(words);
    EXPECT_EQ(run(dir, shellQuoted(kTovi) + " " + words + " > /dev/full 2> err.txt"), kExitFileFailure);
    EXPECT_EQ(dir.read("err.txt"), "tovi: cannot write to standard output: No space left on device\n");
  }
}

}  // namespace

// An interview without a terminal says so and ends, instead of waiting for
// keys that cannot come; nothing is recorded.
TEST(PlainOutput, InterviewWithoutATerminalEndsWithAMessage) {
  TempDir dir;
  dir.write("survey.dat", "Title=T\r\n[01]\r\nType=YES\r\nPrompt=p\r\n");
  EXPECT_EQ(run(dir, shellQuoted(kTovi) + " survey.dat > out.txt 2> err.txt"), 1);
  EXPECT_EQ(dir.read("out.txt"), "");
  EXPECT_NE(dir.read("err.txt").find("an interview needs a terminal"), std::string::npos) << dir.read("err.txt");
  EXPECT_EQ(dir.read("RESULTS.DAT"), "");
}
