#include "app/interview_run.h"

#include <fcntl.h>

#include <cstdio>
#include <string_view>

#include "app/fatal_screens.h"
#include "app/fault_screens.h"
#include "console/program_end.h"
#include "definition/question_section_reader.h"
#include "platform/files.h"
#include "platform/terminal_safe_text.h"
#include "results/closing_screen.h"
#include "results/results_encoding.h"
#include "results/results_file.h"
#include "results/user_identity.h"
#include "screens/hint_page.h"
#include "screens/question_types.h"
#include "screens/screen_layout.h"

namespace {

// Put on view at once: the file passes that follow can take a while, and
// the console otherwise shows its page only when it waits for a key.
void progressMessage(Console& console, int row, std::string_view text) {
  console.position(row, 40, false);
  console.writeLine(text);
  console.flush();
}

// The questions in turn, in the frame, with the hint key armed; a
// questionnaire without a question ends the run on its screen.
void askInTheFrame(InterviewScreen& screen) {
  Console& console = screen.console;
  console.armHintKey([&screen] { showHint(screen); });
  drawInterviewFrame(console, screen.questionnaire);
  if (screen.questionnaire.nextQuestionIndex == 1) showNoQuestionError(console);
  for (int i = 1; i < screen.questionnaire.nextQuestionIndex; ++i) {
    screen.interview.currentQuestionIndex = i;
    if (screen.questionnaire.question(i).skipInSequence == 1) continue;
    console.setColours(0, 7);
    askQuestion(screen, i);
  }
  console.disarmHintKey();
}

}  // namespace

void runInterview(Program& program, Interview& interview, QuestionSections sections) {
  showStartScreen(program, sections);
  program.console().waitKey();
  askQuestions(program, interview);
  closeInterview(program, interview);
}

void showStartScreen(Program& program, QuestionSections sections) {
  Console& console = program.console();
  const Settings& settings = program.settings;
  Questionnaire& questionnaire = program.questionnaire;
  if (!console.interactive()) throw NoTerminal();
  showTitleScreen(console, questionnaire);
  if (sections == QuestionSections::readWhileTitleShows) {
    progressMessage(console, 21, "Parsing data file...");
    FaultScreens faults(console);
    readQuestionSections(questionnaire, settings.definitionFileName, faults);
  }
  if (settings.onceOnly) {
    queryUserId(program.identity, program.services.login, program.resultsLayout());
    progressMessage(console, 21, "Checking for prior completion...");
    checkPriorCompletion(console, settings.resultsFileName, program.resultsLayout().separator, program.identity.userId);
  }
  progressMessage(console, 21, "Press any key to start          ");
  progressMessage(console, 22, "the Questionnaire...");
}

void askQuestions(Program& program, Interview& interview) {
  InterviewScreen screen{program.console(), program.services.clock, program.questionnaire, interview,
                         program.resultsEncoding};
  askInTheFrame(screen);
}

void closeInterview(Program& program, const Interview& interview,
                    const std::function<void(off_t lineStart)>& recorded) {
  // The line is complete before the closing screen, so the file is held
  // only for the one write.
  AppendCheck onceOnly;
  if (program.settings.onceOnly) {
    onceOnly = [&program](std::string_view text) {
      return completedIn(text, program.resultsLayout().separator, program.identity.userId);
    };
  }
  showClosingScreen(program.console(), program.questionnaire, program.settings.resultsFileName,
                    resultsLineOf(program, interview), recorded, onceOnly);
}

void settleResultsEncoding(Program& program, ResultsUse use) {
  const Settings& settings = program.settings;
  std::optional<TextEncoding> own = program.questionnaire.encoding.own;
  // The analysis splits fields by the separator alone, and a plain ASCII
  // questionnaire's separator is the same byte in either encoding: for
  // reading, the file need not be read an extra time.
  OpenFile file(use == ResultsUse::appending ? openByDosName(settings.resultsFileName, O_RDONLY, FileKind::regular)
                                             : -1);
  ResultsEncodingDecision decided = decideResultsEncoding(own, use, file.fd(), settings.resultsFileName);
  program.resultsEncoding = decided.encoding;
  if (decided.conflicts) {
    // One file in two encodings could be read right in neither.
    std::fprintf(stderr,
                 "tovi: %s is written in code page 437, but the definition file %s is UTF-8; "
                 "answers in UTF-8 would mix two encodings in one file. Give a new results file with /A=.\n",
                 terminalSafeText(settings.resultsFileName).c_str(),
                 terminalSafeText(settings.definitionFileName).c_str());
    throw ProgramEnd{kExitFileFailure};
  }
}

std::string resultsLineOf(Program& program, const Interview& interview) {
  const ResultsLayout layout = program.resultsLayout();
  if (program.settings.withUserId) queryUserId(program.identity, program.services.login, layout);
  return buildResultsLine(layout, program.identity.userId, program.services.clock.now(),
                          interview.answers, program.questionnaire.questionCount());
}
