#include "app/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_run.h"

namespace {

// Notes row 21 from column 40 of every page put on view, so a test sees
// which progress message stood on the terminal before each step.
class ProgressTerminal : public ScriptedTerminal {
 public:
  void present(const Page& page, bool cursorVisible) override {
    ScriptedTerminal::present(page, cursorVisible);
    std::string text = cellsText(page, 21, 40, 80);
    text.erase(text.find_last_not_of(' ') + 1);
    if (progress.empty() || progress.back() != text) progress.push_back(text);
  }
  std::vector<std::string> progress;
};

// The progress messages are on view while the file passes run, not only
// once the start-up wait comes.
TEST(RunProgram, ProgressMessagesAreOnViewDuringTheFilePasses) {
  struct Case {
    std::vector<std::string> switches;
    std::vector<std::string> expected;  // up to the start-up wait
  };
  const Case cases[] = {
      {{}, {"Parsing data file...", "Press any key to start"}},
      {{"/N", "/U"}, {"Parsing data file...", "Checking for prior completion...", "Press any key to start"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("SURVEY.DAT", "[Main]\r\nTitle=Survey\r\n");  // no question: ends after the wait
    dir.write("RESULTS.DAT", "");
    ProgressTerminal terminal;
    Console console(terminal);
    FixedClock clock;
    FixedLoginName login("USER07");
    terminal.type("x");
    std::vector<std::string> arguments = {dir.file("SURVEY.DAT"), "/A=" + dir.file("RESULTS.DAT")};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    EXPECT_EQ(endStatus([&] { runProgram(Services{console, clock, login}, arguments); }), kExitWrongInput);
    std::vector<std::string> seen = terminal.progress;
    auto wait = std::find(seen.begin(), seen.end(), "Press any key to start");
    ASSERT_NE(wait, seen.end());
    seen.erase(wait + 1, seen.end());
    EXPECT_EQ(seen, c.expected) << c.switches.size();
  }
}

}  // namespace
