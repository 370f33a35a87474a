// The first words a Linux user types first, from the built binary: each
// exactly as written, in lower case, whatever follows it; anything else is
// the DOS command line's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"
#include "tovi_version.h"

namespace {

// Runs the binary with `arguments` (a shell command line) in `dir`, its
// output into out.txt; returns the exit status.
int runTovi(const TempDir& dir, const std::string& arguments) {
  std::string line = "cd " + shellQuoted(dir.path().string()) + " && " + shellQuoted(TOVI_BINARY) + " " +
                     arguments + " < /dev/null > out.txt 2>&1";
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string usageText() {
  TempDir dir;
  EXPECT_EQ(runTovi(dir, "/?"), 0);
  return dir.read("out.txt");
}

TEST(HelpWords, HelpVersionAndTheirLookAlikes) {
  const std::string usage = usageText();
  ASSERT_NE(usage.find("/A=answerfile"), std::string::npos) << usage;
  const std::string help = usage + "       The manual page tells the whole story: man tovi\n";
  const std::string version = std::string("tovi ") + kToviVersion + "\n";
  const std::string missing = "Tovi:  FATAL ERROR\n       Program couldn't find data file ";
  struct Case {
    const char* arguments;
    int status;
    std::string output;  // the whole output, or the start of a fatal screen
  };
  const Case cases[] = {
      {"--help", 0, help},
      {"-h", 0, help},
      {"--help /D survey.dat /S", 0, help},  // whatever follows
      {"-h --version", 0, help},
      {"--version", 0, version},
      {"--version --help", 0, version},
      {"--version /?", 0, version},
      // Not one of the words: the DOS command line reads a file name.
      {"--HELP", 1, missing + "--HELP\n"},
      {"-H", 1, missing + "-H\n"},
      {"--Version", 1, missing + "--VERSION\n"},
      {"--versions", 1, missing + "--VERSIONS\n"},
      {"survey.dat --help", 1, missing + "SURVEY.DAT\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(runTovi(dir, c.arguments), c.status) << c.arguments;
    std::string out = dir.read("out.txt");
    if (c.status == 0) {
      EXPECT_EQ(out, c.output) << c.arguments;
    } else {
      EXPECT_EQ(out.substr(0, c.output.size()), c.output) << c.arguments;
    }
  }
}

}  // namespace
