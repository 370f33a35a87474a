#include "screens/hint_page.h"

#include <string>

#include "screens/question_types.h"
#include "screens/screen_layout.h"
#include "screens/type_help.h"

namespace {

constexpr int kQuestionPage = 0;
constexpr int kHintPage = 1;

// A help line holds a hint when it has anything but blanks and code 0: a
// section without a help line leaves code 0, an empty help line blanks.
bool hasHelpText(const Question& question) {
  return question.help.view().find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

}  // namespace

void showHint(InterviewScreen& screen) {
  Console& console = screen.console;
  const Questionnaire& questionnaire = screen.questionnaire;
  // The hint is drawn on the second page while the question stays on view,
  // so the question screen and its cursor come back untouched.
  console.setWritePage(kHintPage);
  console.setColours(1, 7);
  console.clearScreen();
  drawFrameHeading(console, questionnaire);
  console.setColours(7, 1);
  for (int row = 5; row <= 23; ++row) blankRow(console, row);

  int current = screen.interview.currentQuestionIndex;
  const Question* question = questionnaire.storedQuestion(current) ? &questionnaire.question(current) : nullptr;
  if (question != nullptr && hasHelpText(*question)) {
    console.bell();
    console.position(20, 1, false);
    console.write("Hint for this question...");
    console.position(21, 1, false);
    console.write(question->help.view());
  }
  console.position(23, 1, false);
  console.write("Hit ANY KEY to continue...");
  if (question != nullptr) {
    if (const QuestionScreens* type = questionScreens(question->kind())) writeTypeHelp(screen, type->help);
  }

  console.setViewPage(kHintPage);
  console.waitKey();
  console.setWritePage(kQuestionPage);
  console.setViewPage(kQuestionPage);
  console.setColours(7, 1);
}
