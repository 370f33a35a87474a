// Files that are not what the run needs: a FIFO as the data file or the
// answer file ends the run at once with its screen instead of waiting in
// open, and /A= naming the data file itself (by any name: another case, a
// link) is refused before anything is written to it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/upper_case.h"
#include "console/program_end.h"
#include "tests/support/test_run.h"
#include "tests/support/tovi_run.h"

namespace {

constexpr int kTimedOut = 124;  // the run hung and was stopped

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
    ToviRun run = runToviIn(dir, std::string("fifo.dat") + mode);
    EXPECT_EQ(run.status, kExitFileFailure);  // not kTimedOut
    EXPECT_EQ(run.output, kDataFileScreen);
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
  // The reader keeps none of the test's output open and never outlives
  // the test: a reader still waiting after the run is let go by a writer
  // that opens and closes the FIFO.
  const char* reader = "(timeout 10 cat fifo.res < /dev/null > /dev/null 2>&1 &) && sleep 0.2 && ";
  for (const Case& c : {Case{"nobody reading", ""}, Case{"a reader waiting", reader}}) {
    SCOPED_TRACE(c.name);
    for (const char* mode : {"", " /S"}) {
      SCOPED_TRACE(mode);
      ToviRun run = runToviIn(dir, std::string("canteen.dat /A=fifo.res") + mode, c.before);
      if (int writer = open(dir.file("fifo.res").c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
      EXPECT_EQ(run.status, kExitFileFailure);  // not kTimedOut
      EXPECT_EQ(run.output, answerFileScreen("FIFO.RES"));
    }
  }
}

TEST(SpecialFiles, AnswerFileThatIsTheDataFileIsRefused) {
  TempDir dir;
  std::string definition = sampleQuestionnaire();
  dir.write("canteen.dat", definition);
  std::filesystem::create_hard_link(dir.file("canteen.dat"), dir.file("hard.lnk"));
  std::filesystem::create_symlink("canteen.dat", dir.file("soft.lnk"));
  for (const char* answers : {"canteen.dat", "CANTEEN.DAT", "./canteen.dat", "hard.lnk", "soft.lnk"}) {
    for (const char* mode : {"", " /S"}) {
      SCOPED_TRACE(std::string(answers) + mode);
      ToviRun run = runToviIn(dir, std::string("canteen.dat /A=") + answers + mode);
      EXPECT_EQ(run.status, kExitWrongInput);
      EXPECT_EQ(run.output,
                "Tovi:  FATAL ERROR\n"
                "       The answer file is the data file itself:\n"
                "       " + upperCase(answers) + "\n"
                "       Answers would be written into the questionnaire.\n");
      EXPECT_EQ(dir.read("canteen.dat"), definition);
    }
  }
  // Without /A= the default answer file, when it is the data file.
  dir.write("results.dat", definition);
  EXPECT_EQ(runToviIn(dir, "results.dat").status, kExitWrongInput);
  EXPECT_EQ(dir.read("results.dat"), definition);
}

// Where a mode names the file on standard error, the message says why a
// FIFO is refused in plain words.
TEST(SpecialFiles, FifoRefusedInPlainWordsOnStandardError) {
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  ASSERT_EQ(mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
  for (const char* arguments : {"--check fifo.dat", "--export=csv canteen.dat /A=fifo.dat"}) {
    SCOPED_TRACE(arguments);
    ToviRun run = runToviIn(dir, arguments);
    EXPECT_EQ(run.status, kExitFileFailure);
    EXPECT_EQ(run.errors, "tovi: cannot open fifo.dat: not a regular file\n");
  }
}

}  // namespace
