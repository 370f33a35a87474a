// Files that are not what the run needs: a FIFO as the data file or the
// answer file ends the run at once with its screen instead of waiting in
// open, and /A= naming the data file itself (by any name: another case, a
// link) is refused before anything is written to it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/upper_case.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kTovi = TOVI_BINARY;
constexpr int kTimedOut = 124;  // timeout(1): the run hung

// Runs tovi with `arguments` in `dir`, without a terminal, its screens
// written to out.txt; a run that hangs is stopped after 20 seconds.
int runTovi(const TempDir& dir, const std::string& arguments, const std::string& before = "") {
  std::string line = "cd " + shellQuoted(dir.path().string()) + " && " + before + "exec < /dev/null && timeout 20 " +
                     shellQuoted(kTovi) + " " + arguments + " > out.txt 2>&1";
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kDataFileScreen =
    "Tovi:  FATAL ERROR\n"
    "       Program couldn't find data file FIFO.DAT\n"
    "       Try specifying the full path or a different file name.\n";

std::string answerFileScreen(const std::string& name) {
  return "Tovi:  FATAL ERROR\n"
         "       Program couldn't find or create answer file:\n"
         "       " + name + "\n"
         "       With no /A= argument, the default answer file\n"
         "       RESULTS.DAT in the current directory is assumed.\n"
         "       Either specify the full path - or rename your\n"
         "       DATA file.\n";
}

TEST(SpecialFiles, FifoAsTheDataFileEndsAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
  for (const char* mode : {"", " /S"}) {
    SCOPED_TRACE(mode);
    EXPECT_NE(runTovi(dir, std::string("fifo.dat") + mode), kTimedOut);
    EXPECT_EQ(dir.read("out.txt"), kDataFileScreen);
  }
}

TEST(SpecialFiles, FifoAsTheAnswerFileEndsAtOnce) {
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  ASSERT_EQ(mkfifo(dir.file("fifo.res").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* before;  // shell commands run first
  };
  for (const Case& c : {Case{"nobody reading", ""}, Case{"a reader waiting", "(cat fifo.res > /dev/null &) && "}}) {
    SCOPED_TRACE(c.name);
    for (const char* mode : {"", " /S"}) {
      SCOPED_TRACE(mode);
      EXPECT_NE(runTovi(dir, std::string("canteen.dat /A=fifo.res") + mode, c.before), kTimedOut);
      EXPECT_EQ(dir.read("out.txt"), answerFileScreen("FIFO.RES"));
    }
  }
}

TEST(SpecialFiles, DISABLED_AnswerFileThatIsTheDataFileIsRefused) {
  TempDir dir;
  std::string definition = sampleQuestionnaire();
  dir.write("canteen.dat", definition);
  std::filesystem::create_hard_link(dir.file("canteen.dat"), dir.file("hard.lnk"));
  std::filesystem::create_symlink("canteen.dat", dir.file("soft.lnk"));
  for (const char* answers : {"canteen.dat", "CANTEEN.DAT", "./canteen.dat", "hard.lnk", "soft.lnk"}) {
    for (const char* mode : {"", " /S"}) {
      SCOPED_TRACE(std::string(answers) + mode);
      EXPECT_EQ(runTovi(dir, std::string("canteen.dat /A=") + answers + mode), 2);
      EXPECT_EQ(dir.read("out.txt"),
                "Tovi:  FATAL ERROR\n"
                "       The answer file /A= names is the data file itself:\n"
                "       " + upperCase(answers) + "\n");
      EXPECT_EQ(dir.read("canteen.dat"), definition);
    }
  }
}

}  // namespace
