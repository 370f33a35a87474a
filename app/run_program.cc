#include "app/run_program.h"

#include "app/command_line.h"
#include "app/fatal_screens.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "results/analysis_report.h"
#include "results/closing_screen.h"
#include "results/user_identity.h"
#include "screens/bar_question.h"
#include "screens/hint_page.h"
#include "screens/options_question.h"
#include "screens/screen_layout.h"
#include "screens/yes_no_question.h"

namespace {

// Put on view at once: the file passes that follow can take a while, and
// the console otherwise shows its page only when it waits for a key.
void progressMessage(Console& console, int row, std::string_view text) {
  console.position(row, 40, false);
  console.writeLine(text);
  console.flush();
}

void askInTurn(Run& run, int position) {
  Question& q = run.question(position);
  if (q.isType("BAR")) askBarQuestion(run, position);
  else if (q.isType("OPT")) askOptionsQuestion(run, position);
  else if (q.isType("YES")) askYesNoQuestion(run, position);
}

void interview(Run& run) {
  Console& console = run.console();
  if (!console.interactive()) throw NoTerminal();
  showTitleScreen(run);
  progressMessage(console, 21, "Parsing data file...");
  readQuestionSections(run);
  if (run.settings.onceOnly) {
    queryUserId(run);
    progressMessage(console, 21, "Checking for prior completion...");
    checkPriorCompletion(run);
  }
  progressMessage(console, 21, "Press any key to start          ");
  progressMessage(console, 22, "the Questionnaire...");
  console.waitKey();

  console.armHintKey([&run] { showHint(run); });
  drawInterviewFrame(run);
  if (run.settings.nextQuestionIndex == 1) showNoQuestionError(run);
  for (int i = 1; i < run.settings.nextQuestionIndex; ++i) {
    run.settings.currentQuestionIndex = i;
    if (run.question(i).skipInSequence == 1) continue;
    console.setColours(0, 7);
    askInTurn(run, i);
  }
  console.disarmHintKey();
  showClosingScreen(run);
}

}  // namespace

void runProgram(Run& run, const std::vector<std::string>& arguments) {
  processSwitches(run, splitCommandLine(commandTail(arguments), kArgumentLimit));
  readMainSection(run);
  if (run.settings.analyseOnly) {
    readQuestionSections(run);
    printAnalysisReport(run);
    return;
  }
  interview(run);
}
