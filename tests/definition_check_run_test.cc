// tovi --check from the built binary: what reaches standard output and
// standard error, the exit status, and that nothing is created.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/cell_text.h"
#include "console/program_end.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

// Runs the binary with `arguments` (a shell command line) in `dir`, with
// standard output into out.txt and standard error into err.txt; returns
// the exit status.
int runTovi(const TempDir& dir, const std::string& arguments, const std::string& locale = "C.UTF-8") {
  std::string line = "cd " + shellQuoted(dir.path().string()) + " && LC_ALL=" + locale + " " +
                     shellQuoted(TOVI_BINARY) + " " + arguments + " < /dev/null > out.txt 2> err.txt";
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int fileCount(const TempDir& dir) {
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  return files;
}

TEST(DefinitionCheckRun, TheSampleIsClean) {
  TempDir dir;
  std::string sample = std::string(TOVI_SOURCE_DIR) + "/examples/canteen.dat";
  EXPECT_EQ(runTovi(dir, "--check " + shellQuoted(sample)), kExitDone);
  EXPECT_EQ(dir.read("out.txt"), "0 errors, 0 warnings\n");
  EXPECT_EQ(dir.read("err.txt"), "");
  EXPECT_EQ(fileCount(dir), 2);  // out.txt and err.txt: no results file
}

// The file is found as any definition file is; its name is written as
// typed. --strict fails for warnings alone.
TEST(DefinitionCheckRun, StatusesAndTheNameAsTyped) {
  TempDir dir;
  dir.write("warned.dat", "Title=T\r\n[01]\r\nType=YES\r\nPrompt=P\r\nQuestion two\r\n");
  dir.write("wrong.dat", "Title=T\r\n[01]\r\nType=XYZ\r\nPrompt=P\r\n");
  const std::string warning = "WARNED.DAT:5: warning: no keyword begins this line; it is ignored\n";
  struct Case {
    const char* arguments;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"--check WARNED.DAT", kExitDone, warning + "0 errors, 1 warning\n"},
      {"--check --strict WARNED.DAT", kExitWrongInput, warning + "0 errors, 1 warning\n"},
      {"--check --routes --strict -- WARNED.DAT", kExitWrongInput,
       warning + "0 errors, 1 warning\n\n01 P\n\nshortest route: 1 question\nlongest route: 1 question\n"},
      {"--check wrong.dat", kExitWrongInput,
       "wrong.dat:3: error: Type= of question 01 is \"XYZ\" (columns 6 to 8); it must be BAR, OPT or YES\n"
       "1 error, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(runTovi(dir, c.arguments), c.status);
    EXPECT_EQ(dir.read("out.txt"), c.output);
    EXPECT_EQ(dir.read("err.txt"), "");
  }
  EXPECT_EQ(fileCount(dir), 4);
}

// A file that cannot be read: status 1 and the reason on standard error; a
// wrong command line: status 2 and how to write it. Nothing on standard
// output either way.
TEST(DefinitionCheckRun, FailuresGoToStandardError) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.dat");
  struct Case {
    const char* arguments;
    int status;
    std::string error;
  };
  const std::string usage = " (tovi --check [--strict] [--routes] FILE)\n";
  const Case cases[] = {
      {"--check none.dat", kExitFileFailure, "tovi: cannot open none.dat: No such file or directory\n"},
      {"--check folder.dat", kExitFileFailure, "tovi: "},
      {"--check", kExitWrongInput, "tovi: --check: no definition file named" + usage},
      {"--check --quick x.dat", kExitWrongInput, "tovi: --check: unknown option --quick" + usage},
      {"--check a.dat b.dat", kExitWrongInput, "tovi: --check: one definition file only" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(runTovi(dir, c.arguments), c.status);
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(dir.read("err.txt").substr(0, c.error.size()), c.error);
  }
}

// A control byte of the file reaches the output as the glyph it shows as
// on the screens, in a UTF-8 locale and in plain ASCII, never as itself.
TEST(DefinitionCheckRun, NoByteOfTheFileIsAControlCharacter) {
  TempDir dir;
  dir.write("ctl.dat", "Title=T\r\n[01]\r\nType=\x1b[2J\r\nPrompt=\x9b" "31m\x07\r\n");
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    EXPECT_EQ(runTovi(dir, "--check --routes ctl.dat", locale), kExitWrongInput);
    std::string out = dir.read("out.txt");
    EXPECT_NE(out.find("ctl.dat:3: error: Type= of question 01 is"), std::string::npos) << out;
    // No C0 or C1 control character, whatever the encoding; only ASCII in
    // the C locale.
    forEachCharacter(out, [&](char32_t c) {
      EXPECT_TRUE(c == U'\n' || (c >= 32 && c != 127 && (c < 0x80 || c > 0x9f))) << static_cast<long>(c);
    });
    if (std::string(locale) == "C") {
      for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 128) << out;
    }
  }
}

}  // namespace
