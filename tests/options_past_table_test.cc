// A section whose end-text line follows its options points past its own
// option records; near the end of the table that reaches past its capacity.
#include <gtest/gtest.h>

#include <string>

#include "definition/question_section_reader.h"
#include "screens/options_question.h"
#include "tests/support/test_run.h"

TEST(OptionsPastTheTable, ShowsEmptyOptionsInsteadOfFailing) {
  std::string file = "Title=T\r\n";
  int record = 0;
  for (int section = 1; section <= 4; ++section) {
    file += "[0" + std::to_string(section) + "]\r\nType=OPT\r\nPrompt=p\r\n";
    for (int option = 1; option <= 18; ++option) file += "Opt=o" + std::to_string(++record) + "\r\n";
  }
  file += "[05]\r\nType=OPT\r\nPrompt=Late\r\n";
  for (int option = 1; option <= 17; ++option) file += "Opt=x" + std::to_string(++record) + "\r\n";
  file += "Lo=low end\r\n";  // record 90 becomes the first option: 90 to 106
  TempDir dir;
  TestRun t;
  t.settings.definitionFileName = dir.write("LATE.DAT", file);
  readQuestionSections(t.questionnaire, t.settings.definitionFileName, t.faults);
  ASSERT_EQ(t.questionnaire.question(5).firstOption, 90);
  ASSERT_EQ(t.questionnaire.question(5).optionCount, 17);

  t.console.clearScreen();
  t.terminal.type("1\r");
  askOptionsQuestion(t.screens, 5);
  EXPECT_EQ(t.interview.answers.at(5), "1");
  EXPECT_EQ(cellsText(t.screen(), 9, 5, 20), " 1) low end     ");
  EXPECT_EQ(cellsText(t.screen(), 9, 45, 60), "11)             ");  // record 100: never filled
  EXPECT_EQ(cellsText(t.screen(), 15, 45, 60), "17)             ");  // record 106: past the table
  EXPECT_EQ(cellsText(t.screen(), 16, 45, 53), "18) Other");
}
