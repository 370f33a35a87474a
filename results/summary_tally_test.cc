/*
 * Feeds a fixed set of results lines through AnswerReader into a SummaryTally and checks the
 * ResultsSummary that comes out, first for the lines in one go, then for them cut in two and
 * joined with append. Both tests share form() and kLines, so changing either shifts the expected
 * counts. Each test keeps the questionnaire in a local, because the tally holds only a reference
 * to it.
 */
#include "results/summary_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ExportQuestionnaire form() {
  ExportQuestionnaire f;
  f.title = "Survey";
  ExportQuestion options;
  options.number = 1;
  options.kind = QuestionKind::options;
  options.options = {"Car", "Bus"};
  ExportQuestion yesNo;
  yesNo.number = 2;
  yesNo.kind = QuestionKind::yesNo;
  ExportQuestion bar;
  // Skips 3, so a question's number differs from its place: number 4 is questions[2] in the
  // summary.
  bar.number = 4;
  bar.kind = QuestionKind::bar;
  bar.lowText = "Poor";
  bar.highText = "Good";
  f.questions = {options, yesNo, bar};
  f.answers = TextEncoding::utf8;
  return f;
}

const std::vector<std::string> kLines = {
    "1,1,7.25,", "\"by bus\",2,7.25,", "2,,10,", "\"on foot\",1,,", "\"by bus\",1,0,",
    "\"caf\xe9\",2,.5,", "\"caf\xe8\",2,.5,", "\"\",,,", "9,1,1,",
};

SummaryTally tallied(const ExportQuestionnaire& f, const std::vector<std::string>& lines) {
  SummaryTally tally(f);
  AnswerReader reader(f);
  LineFitCheck check(3, false, false, ",");
  ReadLine read;
  // A line the reader turns down is not added, so it counts neither as an interview nor as an
  // answer.
  for (const std::string& line : lines)
    if (reader.read(line, check, read)) tally.add(read);
  return tally;
}

TEST(SummaryTally, CountsEveryKindOfAnswer) {
  ExportQuestionnaire f = form();
  ResultsSummary s = tallied(f, kLines).summary(1, "2025-03-14");
  EXPECT_EQ(s.title, "Survey");
  EXPECT_EQ(s.interviews, 8);  // the line choosing option 9 is left out
  EXPECT_EQ(s.linesLeftOut, 1);
  ASSERT_EQ(s.questions.size(), 3u);
  const QuestionSummary& options = s.questions[0];
  EXPECT_EQ(options.options, (std::vector<CountedText>{{"Car", 1}, {"Bus", 1}}));
  // Six of the lines have a quoted first field; the empty text "" counts as an own text too.
  EXPECT_EQ(options.otherCount, 6);
  // Most often first; the two texts that are no UTF-8 read the same and
  // make one entry.
  EXPECT_EQ(options.otherTexts,
            (std::vector<CountedText>{{"by bus", 2}, {"caf\uFFFD", 2}, {"", 1}, {"on foot", 1}}));
  EXPECT_EQ(s.questions[1].yes, 3);
  EXPECT_EQ(s.questions[1].no, 3);
  const QuestionSummary& bar = s.questions[2];
  // A position is the value in quarters: 7.25 * 4 = 29, 10 gives 40 and .5 gives 2.
  EXPECT_EQ(bar.barPositions[29], 2);
  EXPECT_EQ(bar.barPositions[40], 1);
  EXPECT_EQ(bar.barPositions[0], 1);
  EXPECT_EQ(bar.barPositions[2], 2);
  EXPECT_EQ(bar.lowText, "Poor");
}

TEST(SummaryTally, PiecesAddUpToTheWhole) {
  ExportQuestionnaire f = form();
  ResultsSummary whole = tallied(f, kLines).summary(0, "");
  // Both ends are included, so either piece may be empty. Cuts 2 to 4 part the two "by bus" lines,
  // whose counts must still join to 2.
  for (std::size_t cut = 0; cut <= kLines.size(); ++cut) {
    SummaryTally first = tallied(f, {kLines.begin(), kLines.begin() + static_cast<long>(cut)});
    first.append(tallied(f, {kLines.begin() + static_cast<long>(cut), kLines.end()}));
    ResultsSummary pieces = first.summary(0, "");
    EXPECT_EQ(pieces.interviews, whole.interviews) << cut;
    for (std::size_t q = 0; q < whole.questions.size(); ++q) {
      EXPECT_EQ(pieces.questions[q].options, whole.questions[q].options) << cut;
      EXPECT_EQ(pieces.questions[q].otherTexts, whole.questions[q].otherTexts) << cut;
      EXPECT_EQ(pieces.questions[q].yes, whole.questions[q].yes) << cut;
      EXPECT_EQ(pieces.questions[q].barPositions, whole.questions[q].barPositions) << cut;
    }
  }
}

}  // namespace
