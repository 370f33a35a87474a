// Both definition file readers over arbitrary bytes. A fatal screen or the
// no-title warning is a normal end of the run (ProgramEnd); anything else
// that escapes, and every memory fault, is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/support/fixed_clock.h"
#include "console/console.h"
#include "tests/support/fixed_login_name.h"
#include "console/program_end.h"
#include "tests/support/scripted_terminal.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "definition/run.h"

namespace {

void readBoth(std::string_view bytes, bool screenFirst) {
  ScriptedTerminal terminal;
  Console console(terminal);
  FixedClock clock(TimeOfDay{9, 41});
  FixedLoginName login("FUZZ");
  Run run(Platform{console, clock, login});
  run.settings.definitionFileName = "FUZZ.DAT";
  try {
    TextLines main(bytes);
    readMainSection(run, main);
    // In an interview run the title screen stands when the sections are
    // read; in an analysis run the console is still a teletype.
    if (screenFirst) console.clearScreen();
    TextLines sections(bytes);
    readQuestionSections(run, sections);
  } catch (const ProgramEnd&) {
    return;
  }
  // A normal return leaves the tables as the rest of the program trusts them.
  for (int i = 1; i < run.settings.nextQuestionIndex; ++i) {
    const Question& q = run.questions.at(i);
    if (!q.isType("BAR") && !q.isType("OPT") && !q.isType("YES")) __builtin_trap();
    if (q.isType("OPT") && (q.optionCount < 1 || q.optionCount > 19)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readBoth(bytes, false);
  readBoth(bytes, true);
  return 0;
}
