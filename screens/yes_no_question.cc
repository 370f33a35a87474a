#include "screens/yes_no_question.h"

#include <string>

#include "console/number_text.h"
#include "screens/choice_entry.h"
#include "screens/screen_layout.h"
#include "screens/type_help.h"

namespace {

const std::string kBlankRow(kColumns, ' ');

const char* const kYesNoHelp[] = {
    "YES/NO OPTIONS question type:",
    "",
    "Yes/no questions are a little like Option questions - you are presented",
    "with options to select, and you enter the number corresponding to the",
    "option you most agree with.",
    "",
    "However, in a Yes/no question you may only select yes or no in answer to",
    "the question.  In addition, there is no 'Other' option - the responses yes",
    "or no are the only ones allowed.",
    "",
};


}  // namespace

void askYesNoQuestion(Run& run, int position) {
  Console& console = run.console();
  const Question& question = run.question(position);

  console.setColours(7, 1);
  for (int row = 5; row <= 8; ++row) blankRow(console, row);
  console.position(6, 2, false);
  console.write(formatPattern("##) ", question.number));
  writeWrapped(console, question.prompt.view(), 74, 6, 6);
  blankRow(console, 9);
  console.position(9, 5, false);
  console.write(" 1) Yes");
  blankRow(console, 10);
  console.position(10, 5, false);
  console.write(" 2) No");
  console.position(11, 1, false);
  for (int row = 11; row <= 23; ++row) console.write(kBlankRow);

  for (;;) {
    console.position(19, 5, false);
    console.write("Please enter your choice: ");
    readChoiceNumber(run, 19, 31);
    int choice = run.settings.enteredNumber;
    if (choice == 1 || choice == 2) {
      run.answers.at(position) = std::to_string(choice);
      return;
    }
    console.position(20, 5, false);
    console.write("PLEASE ENTER 1 for Yes OR 2 for No");
  }
}

void showYesNoHelp(Run& run) { writeTypeHelp(run, kYesNoHelp); }
