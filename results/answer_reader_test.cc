/*
 * Checks the two levels of AnswerReader apart. A table feeds single fields to answerOf for the
 * three kinds of question, with the values at and just past their limits. Then whole lines go
 * through read with one LineFitCheck, which must count the lines and name the ones that were
 * turned away.
 */
#include "results/answer_reader.h"

#include <gtest/gtest.h>

namespace {

using Kind = ReadAnswer::Kind;

// Builds a question with just what answerOf looks at: its kind and how many options it has. The
// options share one text, since their wording plays no part in reading a field.
ExportQuestion question(QuestionKind kind, int options = 0) {
  ExportQuestion q;
  q.kind = kind;
  q.options.assign(static_cast<std::size_t>(options), "option");
  return q;
}

// An answer of nullopt in the table means that the field must be refused, while a plain
// ReadAnswer{} means a question that was not asked. Bar values are given in quarters, so "7.25" is
// 29.
TEST(AnswerReader, TakesWhatTheScreensStore) {
  struct Case {
    const char* field;
    QuestionKind kind;
    std::optional<ReadAnswer> answer;
  };
  const Case cases[] = {
      {"", QuestionKind::bar, ReadAnswer{}},
      {"0", QuestionKind::bar, ReadAnswer{Kind::bar, 0, {}}},
      {".75", QuestionKind::bar, ReadAnswer{Kind::bar, 3, {}}},
      {"0.75", QuestionKind::bar, ReadAnswer{Kind::bar, 3, {}}},
      {"7.25", QuestionKind::bar, ReadAnswer{Kind::bar, 29, {}}},
      {"7.500", QuestionKind::bar, ReadAnswer{Kind::bar, 30, {}}},
      {"10", QuestionKind::bar, ReadAnswer{Kind::bar, 40, {}}},
      {"10.25", QuestionKind::bar, std::nullopt},
      {"11", QuestionKind::bar, std::nullopt},
      {"7.3", QuestionKind::bar, std::nullopt},
      {"7.250001", QuestionKind::bar, std::nullopt},
      {"-1", QuestionKind::bar, std::nullopt},
      {" 5", QuestionKind::bar, std::nullopt},
      {".", QuestionKind::bar, std::nullopt},
      {"USER07", QuestionKind::bar, std::nullopt},
      {"1", QuestionKind::yesNo, ReadAnswer{Kind::yes, 1, {}}},
      {"2", QuestionKind::yesNo, ReadAnswer{Kind::no, 2, {}}},
      {"3", QuestionKind::yesNo, std::nullopt},
      {"1.0", QuestionKind::yesNo, std::nullopt},
      {"1", QuestionKind::options, ReadAnswer{Kind::option, 1, {}}},
      {"4", QuestionKind::options, ReadAnswer{Kind::option, 4, {}}},
      {"5", QuestionKind::options, std::nullopt},  // "Other" is stored as its text, never its number
      {"0", QuestionKind::options, std::nullopt},
      {"\"by bus\"", QuestionKind::options, ReadAnswer{Kind::other, 0, "by bus"}},
      {"\"\"", QuestionKind::options, ReadAnswer{Kind::other, 0, ""}},
      {"\"too far, from my desk\"", QuestionKind::options, ReadAnswer{Kind::other, 0, "too far, from my desk"}},
      {"\"unclosed", QuestionKind::options, std::nullopt},
      {"\"", QuestionKind::options, std::nullopt},
      {"09:41", QuestionKind::options, std::nullopt},
  };
  for (const Case& c : cases) {
    // Four options for each case make "4" the last number taken and "5" the first refused. The
    // question is a temporary, but an answer's text points into the field, which is a literal, so
    // it is still valid below.
    std::optional<ReadAnswer> got = AnswerReader::answerOf(question(c.kind, 4), c.field);
    // Asserting here keeps the comparisons below from reading an answer that is missing on one
    // side.
    ASSERT_EQ(got.has_value(), c.answer.has_value()) << c.field;
    if (!got) continue;
    EXPECT_EQ(got->kind, c.answer->kind) << c.field;
    EXPECT_EQ(got->value, c.answer->value) << c.field;
    EXPECT_EQ(got->text, c.answer->text) << c.field;
  }
}

TEST(AnswerReader, ReadsWholeLinesAndHandsTheRestToTheCheck) {
  ExportQuestionnaire form;
  form.questions = {question(QuestionKind::bar), question(QuestionKind::options, 3), question(QuestionKind::yesNo)};
  form.withUserId = form.withTimeStamp = true;
  AnswerReader reader(form);
  // The same shape as the form: three questions, login and time, separated by commas. A fitting
  // line therefore has five fields.
  LineFitCheck check(3, true, true, ",");
  ReadLine read;
  // The comma inside the quotes belongs to the own text. The empty last field is a question not
  // asked, and does not make the line short.
  ASSERT_TRUE(reader.read("USER07,09:41,7.25,\"by bus, fast\",,", check, read));
  EXPECT_EQ(read.login, "USER07");
  EXPECT_EQ(read.time, "09:41");
  ASSERT_EQ(read.answers.size(), 3u);
  EXPECT_EQ(read.answers[0].value, 29);
  EXPECT_EQ(read.answers[1].text, "by bus, fast");
  EXPECT_EQ(read.answers[2].kind, Kind::notAsked);
  EXPECT_FALSE(reader.read("USER07,7.25,1,1,", check, read));         // recorded without /T
  EXPECT_FALSE(reader.read("USER07,USER08,7.25,1,1,", check, read));  // the time is none
  EXPECT_FALSE(reader.read("USER07,09:41,7.25,4,1,", check, read));   // no option 4
  EXPECT_EQ(check.lines(), 4);
  EXPECT_EQ(check.misfits(), 3);
  std::string told = check.summary("R", true);
  EXPECT_NE(told.find("1 line has fewer fields (4): line 2"), std::string::npos) << told;
  EXPECT_NE(told.find("2 lines hold an answer that its question does not take (first: the time, \"USER08\"): lines 3, 4"),
            std::string::npos)
      << told;
}

}  // namespace
