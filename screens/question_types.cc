/*
 * Ties each kind of question to the function that asks it and to its help lines in one table,
 * which askQuestion searches to pick the screen.
 */
#include "screens/question_types.h"

#include "screens/bar_question.h"
#include "screens/options_question.h"
#include "screens/type_help.h"
#include "screens/yes_no_question.h"

namespace {

// A new kind needs a row here, or askQuestion passes it over.
constexpr QuestionScreens kQuestionScreens[] = {
    {QuestionKind::bar, askBarQuestion, kBarHelp},
    {QuestionKind::options, askOptionsQuestion, kOptionsHelp},
    {QuestionKind::yesNo, askYesNoQuestion, kYesNoHelp},
};

}  // namespace

const QuestionScreens* questionScreens(QuestionKind kind) {
  for (const QuestionScreens& entry : kQuestionScreens)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

void askQuestion(InterviewScreen& screen, int position) {
  if (const QuestionScreens* entry = questionScreens(screen.questionnaire.question(position).kind()))
    entry->ask(screen, position);
}
