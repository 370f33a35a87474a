/*
 * Takes one sample through the whole path: a file in a temporary directory, the two readers, the
 * export view, and then its fields, with an options, a yes/no and a bar question among them.
 */
#include "results/export_questionnaire.h"

#include <gtest/gtest.h>

#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "tests/support/test_run.h"

namespace {

// The bundled sample, read by the definition readers.
TEST(ExportQuestionnaire, TakesTheSamplesTexts) {
  TestRun t;
  TempDir dir;
  std::string file = dir.write("canteen.dat", sampleQuestionnaire());
  // Both readers fill the same questionnaire, so both must run before the view is built.
  readMainSection(t.questionnaire, file, t.faults);
  readQuestionSections(t.questionnaire, file, t.faults);
  // The login flag and the semicolon differ from the defaults of ExportQuestionnaire, so a value
  // not copied from the layout would show.
  ExportQuestionnaire form = exportQuestionnaire(t.questionnaire, ResultsLayout{true, false, ";", TextEncoding::cp437});
  EXPECT_EQ(form.title, "Staff Canteen Survey");
  EXPECT_EQ(form.subtitle, "Tell us what you think of the food and the service");
  EXPECT_TRUE(form.withUserId);
  EXPECT_FALSE(form.withTimeStamp);
  EXPECT_EQ(form.separator, ";");
  // An ASSERT, because the indexing below would run past a shorter list.
  ASSERT_EQ(form.questions.size(), 6u);
  const ExportQuestion& first = form.questions[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.kind, QuestionKind::options);
  EXPECT_EQ(first.prompt, "How often do you eat in the staff canteen?");
  EXPECT_EQ(first.options,
            (std::vector<std::string>{"Every day", "Two or three times a week", "Once a week or less", "Never"}));
  EXPECT_EQ(form.questions[1].options.back(), "I bring my own lunch");
  EXPECT_EQ(form.questions[2].kind, QuestionKind::yesNo);
  const ExportQuestion& bar = form.questions[3];
  EXPECT_EQ(bar.kind, QuestionKind::bar);
  EXPECT_EQ(bar.lowText, "Not at all");
  EXPECT_EQ(bar.highText, "A great deal");
  EXPECT_TRUE(bar.options.empty());
}

}  // namespace
