#pragma once

#include <span>

#include "definition/questionnaire.h"
#include "screens/interview.h"

// What the screens do for one kind of question. The run sequence, the
// follow-ons and the hint page all look here.
struct QuestionScreens {
  QuestionKind kind;
  // Draws the question at a position of the questionnaire, reads the
  // answer and stores it in the interview's answers.
  void (*ask)(InterviewScreen& screen, int position);
  // The kind's help text on the hint page, line by line.
  std::span<const char* const> help;
};

// The entry for `kind`; nullptr for QuestionKind::none.
const QuestionScreens* questionScreens(QuestionKind kind);

// Asks the question at `position` by its kind; a question of no known kind
// is passed over. Returns once the answer is stored.
void askQuestion(InterviewScreen& screen, int position);
