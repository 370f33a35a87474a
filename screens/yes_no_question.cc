/*
 * Draws one numbered yes/no question over whatever stood on rows 5 to 23, then asks until the
 * entry is 1 or 2 and stores that digit as text.
 */
#include "screens/yes_no_question.h"

#include <string>

#include "console/number_text.h"
#include "screens/choice_entry.h"
#include "screens/screen_layout.h"

namespace {

const std::string kBlankRow(kColumns, ' ');

}  // namespace

void askYesNoQuestion(InterviewScreen& screen, int position) {
  Console& console = screen.console;
  const Question& question = screen.questionnaire.question(position);

  console.setColours(7, 1);
  for (int row = 5; row <= 8; ++row) blankRow(console, row);
  console.position(6, 2, false);
  // Number, bracket and space fill columns 2 to 5, so the prompt starts at column 6.
  console.write(formatPattern("##) ", question.number));
  writeWrapped(console, question.prompt.view(), 74, 6, 6);
  blankRow(console, 9);
  console.position(9, 5, false);
  console.write(" 1) Yes");
  blankRow(console, 10);
  console.position(10, 5, false);
  console.write(" 2) No");
  console.position(11, 1, false);
  // Positioned once only: each full-width row carries the cursor to the next.
  for (int row = 11; row <= 23; ++row) console.write(kBlankRow);

  for (;;) {
    console.position(19, 5, false);
    console.write("Please enter your choice: ");
    // The 26 characters written from column 5 end at column 30.
    int choice = readChoiceNumber(console, screen.clock, 19, 31);
    if (choice == 1 || choice == 2) {
      screen.interview.answers.at(position) = std::to_string(choice);
      return;
    }
    console.position(20, 5, false);
    console.write("PLEASE ENTER 1 for Yes OR 2 for No");
  }
}
