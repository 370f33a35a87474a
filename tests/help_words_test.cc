// The first words a Linux user types first, from the built binary: each
// exactly as written, in lower case, whatever follows it; anything else is
// the DOS command line's.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_run.h"
#include "tests/support/tovi_run.h"
#include "tovi_version.h"

namespace {

std::string usageText() {
  TempDir dir;
  ToviRun run = runToviIn(dir, "/?");
  EXPECT_EQ(run.status, 0);
  return run.output;
}

TEST(HelpWords, HelpVersionAndTheirLookAlikes) {
  const std::string usage = usageText();
  ASSERT_NE(usage.find("/A=answerfile"), std::string::npos) << usage;
  const std::string help = usage +
                           "       tovi --check [--strict] [--routes] datafile\n"
                           "       tovi --station [--idle=minutes] [--quit=word] datafile [switches]\n"
                           "       tovi --export=csv [--codes] datafile [/A=answerfile] [/N] [/T]\n"
                           "       tovi --report=html datafile [/A=answerfile] [/N] [/T]\n"
                           "\n"
                           "       The manual page tells the whole story: man tovi\n";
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
    ToviRun run = runToviIn(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    const std::string& out = run.output;
    if (c.status == 0) {
      EXPECT_EQ(out, c.output) << c.arguments;
    } else {
      EXPECT_EQ(out.substr(0, c.output.size()), c.output) << c.arguments;
    }
  }
}

}  // namespace
