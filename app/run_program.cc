#include "app/run_program.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/fatal_screens.h"
#include "app/fault_screens.h"
#include "app/first_words.h"
#include "app/interview_run.h"
#include "console/program_end.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "results/analysis_report.h"
#include "results/results_encoding.h"

namespace {

// A UTF-8 questionnaire never appends to a results file that holds code
// page 437 text: one file in two encodings could be read right in neither.
// Nothing is shown or written; the reason goes to standard error.
[[noreturn]] void refuseMixedEncodings(const Settings& settings) {
  std::fprintf(stderr,
               "tovi: %s is written in code page 437, but the definition file %s is UTF-8; "
               "answers in UTF-8 would mix two encodings in one file. Give a new results file with /A=.\n",
               settings.resultsFileName.c_str(), settings.definitionFileName.c_str());
  throw ProgramEnd{kExitFileFailure};
}

}  // namespace

void runProgram(Services services, const std::vector<std::string>& arguments) {
  Program program(services);
  if (std::optional<FirstWordMatch> match = matchFirstWord(firstWords(), arguments)) {
    match->mode->run(program, match->value, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    return;
  }

  Console& console = program.console();
  program.settings = processSwitches(console, commandWords(arguments, kArgumentLimit));
  const Settings& settings = program.settings;
  FaultScreens faults(console);
  readMainSection(program.questionnaire, settings.definitionFileName, faults);
  ResultsEncodingDecision results =
      decideResultsEncoding(program.questionnaire.encoding.own, settings.resultsFileName);
  program.resultsEncoding = results.encoding;
  if (settings.analyseOnly) {
    readQuestionSections(program.questionnaire, settings.definitionFileName, faults);
    Tallies tallies;
    if (!tallyResultsFile(settings.resultsFileName, program.questionnaire, program.resultsLayout(), tallies))
      showResultsFileError(console, settings);
    writeAnalysisReport(console, program.questionnaire, tallies);
    std::fputs(longLinesNote(settings.resultsFileName, tallies.longLines).c_str(), stderr);
    return;
  }
  if (results.conflicts) refuseMixedEncodings(settings);
  Interview interview;
  runInterview(program, interview, QuestionSections::readWhileTitleShows);
}
