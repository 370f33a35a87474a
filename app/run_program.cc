#include "app/run_program.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/command_line.h"
#include "app/fault_screens.h"
#include "app/first_words.h"
#include "app/interview_run.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "platform/file_failure.h"
#include "platform/terminal_safe_text.h"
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
    // The report takes only the separator's bytes from the results file's
    // encoding: a separator in ASCII is the same byte in either, and the
    // file need not be read for it first.
    const std::string& separator = program.questionnaire.separator;
    if (!std::all_of(separator.begin(), separator.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      settleResultsEncoding(program, ResultsUse::reading);
    readQuestionSections(program.questionnaire, settings.definitionFileName, faults);
    // The report stands as it always has; what does not fit the
    // definition file and the switches is told after it, apart.
    const ResultsLayout layout = program.resultsLayout();
    LineFitCheck check(program.questionnaire.questionCount(), layout.withUserId, layout.withTimeStamp,
                       layout.separator);
    Tallies tallies;
    if (!tallyResultsFile(settings.resultsFileName, program.questionnaire, layout, tallies, 0, &check))
      throwFileFailure(settings.resultsFileName, "open", errno);
    writeAnalysisReport(console, program.questionnaire, tallies);
    console.flush();
    std::fputs(terminalSafeText(longLinesNote(settings.resultsFileName, tallies.longLines)).c_str(), stderr);
    std::fputs(terminalSafeText(check.summary(settings.resultsFileName, false)).c_str(), stderr);
    return;
  }
  settleResultsEncoding(program, ResultsUse::appending);
  Interview interview;
  runInterview(program, interview, QuestionSections::readWhileTitleShows);
}
