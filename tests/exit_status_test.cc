// The exit status of every way a run ends, from the built binary in a real
// terminal, so a script or a station loop can tell a recorded interview
// from a refusal or a fault.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "platform/login_name.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

// The smallest questionnaire an interview can run through: one YES question, so a finished
// interview leaves one short line, "1,\r\n" when it is answered with 1.
const std::string kOneQuestion = "Title=T\r\n[01]\r\nType=YES\r\nPrompt=Happy?\r\n";

// Wait for `text`, then type `keys` (tmux key names).
struct Step {
  std::string text;
  // Each entry is one key press, so a word is spelt out key by key: the quit word bye is "b", "y",
  // "e", while "Enter" and "C-c" are single keys.
  std::vector<std::string> keys;
};

struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // written into the run's directory
  // It reaches the shell unquoted, which lets a case redirect input, as "s.dat < /dev/null" does
  // to take the terminal away.
  std::string command;                       // after the binary; a shell command line
  std::vector<Step> steps;
  // The 130 of the interrupt case follows the shell convention of 128 plus the signal number, here
  // 2 for SIGINT.
  int status;
  // It stands last with a default, so a row may leave it out. An empty string is a real
  // expectation, unlike "-": RESULTS.DAT must then read as empty.
  std::string results = "-";  // RESULTS.DAT afterwards; "-": not looked at
};

const Step kStart{"Press any key to start", {"Enter"}};
const Step kAnswerYes{"Happy?", {"1", "Enter"}};

// The login name is needed for the once-only case, whose RESULTS.DAT already holds a line
// beginning with it. The same line is expected afterwards, which shows that the refused run added
// nothing.
std::vector<Case> cases(const std::string& login) {
  return {
      {"interview recorded", {{"s.dat", kOneQuestion}}, "s.dat", {kStart, kAnswerYes, {"Press any key to exit", {"x"}}},
       kExitDone, "1,\r\n"},
      {"usage", {}, "/?", {}, kExitDone},
      {"format help", {}, "/D", {}, kExitDone},
      {"analysis report", {{"s.dat", kOneQuestion}, {"RESULTS.DAT", "1,\r\n"}}, "s.dat /S", {}, kExitDone},
      {"definition file missing", {}, "none.dat", {}, kExitFileFailure},
      {"default definition file missing", {}, "", {}, kExitFileFailure},
      {"results file cannot be created", {{"s.dat", kOneQuestion}}, "s.dat /A=nodir/r.res", {}, kExitFileFailure},
      {"results line cannot be written",
       {{"s.dat", kOneQuestion}},
       "s.dat /A=/dev/full",
       {kStart, kAnswerYes},
       kExitFileFailure},
      {"no terminal", {{"s.dat", kOneQuestion}}, "s.dat < /dev/null", {}, kExitFileFailure, ""},
      {"no title", {{"s.dat", "[01]\r\nType=YES\r\nPrompt=p\r\n"}}, "s.dat", {}, kExitWrongInput},
      {"empty definition file", {{"s.dat", ""}}, "s.dat", {}, kExitWrongInput},
      {"error screen", {{"s.dat", "Title=T\r\n[01]\r\nType=XYZ\r\nPrompt=p\r\n"}}, "s.dat", {}, kExitWrongInput, ""},
      {"error screen at the cursor",
       {{"s.dat", "Title=T\r\n[01]\r\nType=OPT\r\nFol=02\r\nOpt=a\r\n"}},
       "s.dat",
       {},
       kExitWrongInput},
      {"error screen of an analysis run",
       {{"s.dat", "Title=T\r\n[01]\r\nPrompt=p\r\n"}, {"RESULTS.DAT", ""}},
       "s.dat /S",
       {},
       kExitWrongInput},
      {"no question", {{"s.dat", "Title=T\r\n[Main]\r\n"}}, "s.dat", {kStart}, kExitWrongInput, ""},
      {"/U without /N", {{"s.dat", kOneQuestion}}, "s.dat /U", {}, kExitWrongInput, ""},
      {"once-only refused",
       {{"s.dat", kOneQuestion}, {"RESULTS.DAT", login + ",1,\r\n"}},
       "s.dat /N /U",
       {{"YOU HAVE ALREADY COMPLETED", {"x"}}},
       kExitRefused,
       login + ",1,\r\n"},
      {"station ended by its quit word",
       {{"s.dat", kOneQuestion}},
       "--station --quit=bye s.dat",
       {kStart, kAnswerYes, {"Press any key to exit", {"x"}}, {"Press any key to start", {"b", "y", "e"}}},
       kExitDone,
       "1,\r\n"},
      {"station with /U", {{"s.dat", kOneQuestion}}, "--station s.dat /N /U", {}, kExitWrongInput, ""},
      {"station with /S", {{"s.dat", kOneQuestion}}, "--station s.dat /S", {}, kExitWrongInput, ""},
      {"station with an unknown option", {{"s.dat", kOneQuestion}}, "--station --idle=soon s.dat", {}, kExitWrongInput},
      {"station on an error screen",
       {{"s.dat", "Title=T\r\n[01]\r\nType=XYZ\r\nPrompt=p\r\n"}},
       "--station s.dat",
       {},
       kExitWrongInput,
       ""},
      {"interrupt key on the closing screen",
       {{"s.dat", kOneQuestion}},
       "s.dat",
       {kStart, kAnswerYes, {"Press any key to exit", {"C-c"}}},
       130,
       "1,\r\n"},
  };
}

TEST(ExitStatus, EveryEndOfARun) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  std::string login = SystemLoginName().loginName().substr(0, 47);
  if (login.empty()) login = "nobody-here";  // the refusal case then only lets through
  for (const Case& c : cases(login)) {
    SCOPED_TRACE(c.name);
    // The name is wrapped in std::string because comparing two char pointers would compare
    // addresses, not text.
    if (std::string(c.name) == "once-only refused" && login == "nobody-here") continue;
    // A new directory for each case keeps one run's RESULTS.DAT out of the next. It is declared
    // before the session and so outlives it.
    TempDir dir;
    for (const auto& [name, content] : c.files) dir.write(name, content);
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    // With exec the program replaces the shell, so the status and the interrupt key belong to the
    // program itself. Only the binary's path is quoted.
    TmuxSession tmux(shellCommand("exec " + shellQuoted(TOVI_BINARY) + " " + c.command), options);
    ASSERT_TRUE(tmux.started());
    for (const Step& step : c.steps) {
      // Keys go out only once their screen is up; sent earlier, they could be taken by the screen
      // before. A missing screen ends the whole test, later cases included.
      ASSERT_TRUE(tmux.waitFor(step.text)) << tmux.lastScreen();
      for (const std::string& key : step.keys) tmux.sendKey(key);
    }
    // Waiting for the exit comes before reading the results, so the file is compared only after
    // the program has finished with it.
    EXPECT_EQ(tmux.waitForExit(), c.status) << tmux.lastScreen();
    if (c.results != "-") {
      EXPECT_EQ(dir.read("RESULTS.DAT"), c.results);
    }
  }
}

}  // namespace
