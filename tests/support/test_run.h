#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixed_clock.h"
#include "console/console.h"
#include "tests/support/fixed_login_name.h"
#include "console/program_end.h"
#include "platform/file_failure.h"
#include "tests/support/scripted_terminal.h"
#include "app/fault_screens.h"
#include "app/program.h"
#include "screens/interview.h"

// A whole run on the test console: scripted keys, a fixed clock, a fixed
// login name, and the values of a run (settings, questionnaire, identity)
// and of one interview, ready for a screen or reader under test.
struct TestRun {
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{TimeOfDay{9, 41}};
  FixedLoginName login{"USER07"};
  Program program{Services{console, clock, login}};
  Settings& settings = program.settings;
  Questionnaire& questionnaire = program.questionnaire;
  Identity& identity = program.identity;
  Interview interview;
  // What the question screens under test are handed.
  InterviewScreen screens{console, clock, questionnaire, interview};
  // The interview's fault sink: faults end the run on their screens.
  FaultScreens faults{console};

  Services services() { return Services{console, clock, login}; }
  // The page on view in the model (what the program has drawn so far).
  const Page& screen() const { return console.model().visiblePage(); }
  const Page& page(int index) const { return console.model().page(index); }
  std::string row(int r) const { return screen().rowText(r); }
};

// A fresh directory for one test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `content` to `name` in the directory and returns its full path.
  std::string write(const std::string& name, const std::string& content) const;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// The bundled sample questionnaire, examples/canteen.dat, as its bytes.
std::string sampleQuestionnaire();

// Runs `body`, expecting the run to end on the spot with `status`.
template <typename F>
int endStatus(F&& body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;  // returned normally
}
