#include "app/run_program.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/fatal_screens.h"
#include "app/fault_screens.h"
#include "app/first_words.h"
#include "app/interview_run.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "results/analysis_report.h"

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
  if (settings.analyseOnly) {
    settleResultsEncoding(program, ResultsUse::reading);
    readQuestionSections(program.questionnaire, settings.definitionFileName, faults);
    Tallies tallies;
    if (!tallyResultsFile(settings.resultsFileName, program.questionnaire, program.resultsLayout(), tallies))
      showResultsFileError(console, settings);
    writeAnalysisReport(console, program.questionnaire, tallies);
    std::fputs(longLinesNote(settings.resultsFileName, tallies.longLines).c_str(), stderr);
    return;
  }
  settleResultsEncoding(program, ResultsUse::appending);
  Interview interview;
  runInterview(program, interview, QuestionSections::readWhileTitleShows);
}
