/*
 * Writes the given help lines down the screen by a running row counter, then the current
 * question's own help below them.
 */
#include "screens/type_help.h"

void writeTypeHelp(InterviewScreen& screen, std::span<const char* const> lines) {
  Console& console = screen.console;
  int row = 5;
  for (const char* line : lines) {
    if (*line != '\0') {
      console.position(row, 1, false);
      console.write(line);
    }
    ++row;
  }
  // The 16 entries of kBarHelp take rows 5 to 20, which puts the question's help on row 21.
  console.position(row, 1, false);
  console.write(screen.questionnaire.question(screen.interview.currentQuestionIndex).help.view());
}
