#include "app/station.h"

#include <iostream>

#include "app/command_line.h"
#include "app/command_line_error.h"
#include "app/fault_screens.h"
#include "app/interview_run.h"
#include "definition/main_section_reader.h"
#include "platform/file_failure.h"
#include "platform/standard_streams.h"
#include "platform/terminal_safe_text.h"
#include "platform/text_lines.h"

namespace {

// How long the keyboard must be still after an interview before the next
// title screen comes: a second press on the closing screen, or a key held
// down, is typed while that screen still shows, never on the title.
constexpr std::chrono::milliseconds kKeyboardStill(500);

void waitUntilTheKeyboardIsStill(Console& console) {
  while (console.waitKeyFor(kKeyboardStill)) {
  }
}

// One journal line per recorded interview: the time, the count, and where
// the line stands, so an operator can follow the station.
void writeRecorded(std::ostream& journal, const Program& program, long count, off_t lineStart) {
  const std::string& fileName = program.settings.resultsFileName;
  journal << "tovi: " << timeOfDayText(program.services.clock.now()) << " interview " << count << " recorded";
  try {
    journal << " as line " << linesBefore(fileName, static_cast<std::uint64_t>(lineStart)) + 1 << " of " << terminalSafeText(fileName);
  } catch (const FileFailure& failure) {
    // A drop box that may be written but not read: the line is there all
    // the same.
    journal << " in " << terminalSafeText(fileName) << " (its number cannot be read: " << terminalSafeText(failure.what()) << ")";
  }
  journal << std::endl;
}

}  // namespace

void runStationMode(Program& program, std::string_view, const std::vector<std::string>& rest) {
  StationOptions options = readStationWords(rest);
  runStation(program, options, standardErrorIsTheScreen() ? nullptr : &std::cerr);
}

void runStation(Program& program, const StationOptions& options, std::ostream* journal) {
  Console& console = program.console();
  // First of all: a respondent's key during the checks must not break out either.
  console.lockKeyboard();
  std::vector<std::string> words = commandWords(options.dosArguments, kArgumentLimit);
  // The switches a station refuses, before any file is tried (a report's
  // results file must exist, a station's is made).
  const Settings asked = readSwitches(words);
  if (asked.onceOnly)
    throw CommandLineError("--station cannot be used with /U: every respondent at a station has its login name");
  if (asked.analyseOnly)
    throw CommandLineError("--station cannot be used with /S: a station interviews, /S interviews nobody");
  program.settings = processSwitches(console, words);
  FaultScreens faults(console);
  readMainSection(program.questionnaire, program.settings.definitionFileName, faults);
  settleResultsEncoding(program, ResultsUse::appending);

  QuestionSections sections = QuestionSections::readWhileTitleShows;
  long recorded = 0;
  auto record = [&](off_t lineStart) {
    ++recorded;
    if (journal != nullptr) writeRecorded(*journal, program, recorded, lineStart);
  };
  for (bool first = true;; first = false) {
    console.startAfresh();
    if (!first) waitUntilTheKeyboardIsStill(console);
    showStartScreen(program, sections);
    sections = QuestionSections::alreadyRead;
    console.dropTypeAhead();
    if (!waitForRespondent(console, options.quitWord)) return;
    console.setIdleLimit(options.idle);
    try {
      Interview interview;
      askQuestions(program, interview);
      closeInterview(program, interview, record);
    } catch (const IdleLimitReached&) {
      // The respondent has gone: before the closing screen nothing was
      // recorded, on it the line is already there.
    }
  }
}

bool waitForRespondent(Console& console, std::string_view quitWord) {
  std::size_t spelled = 0;
  for (;;) {
    Key key = console.waitKey();
    bool spells = spelled < quitWord.size() && !key.extended() && key.code == static_cast<std::uint8_t>(quitWord[spelled]);
    if (!spells) return true;
    if (++spelled == quitWord.size()) return false;
  }
}
