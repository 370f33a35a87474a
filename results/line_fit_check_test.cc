#include "results/line_fit_check.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

struct Switches {
  bool userId = false;
  bool timeStamp = false;
};

// Three questions; lines as an interview writes them, with what the
// recording's switches put in front.
std::string line(Switches recorded, std::string answers = "5,2,1,") {
  std::string front;
  if (recorded.userId) front += "USER07,";
  if (recorded.timeStamp) front += "09:41,";
  return front + answers;
}

std::string summaryOf(const std::vector<std::string>& lines, Switches given, bool leftOut = false) {
  LineFitCheck check(3, given.userId, given.timeStamp, ",");
  for (const std::string& l : lines) check.check(l);
  return check.summary("RESULTS.DAT", leftOut);
}

constexpr Switches kNone{};
constexpr Switches kN{true, false};
constexpr Switches kT{false, true};
constexpr Switches kNT{true, true};

TEST(LineFitCheck, SaysNothingWhenEveryLineFits) {
  EXPECT_EQ(summaryOf({line(kNone), line(kNone, ",,,"), line(kNone, "\"by bus, fast\",2,1,")}, kNone), "");
  EXPECT_EQ(summaryOf({line(kNT), line(kNT, ",,,")}, kNT), "");
  EXPECT_EQ(summaryOf({}, kNone), "");
  // Recorded with /N, read with /T: one leading field either way, so the
  // answers are read right and there is nothing to say.
  EXPECT_EQ(summaryOf({line(kN), line(kN)}, kT), "");
}

TEST(LineFitCheck, GuessesTheSwitchesOfTheRecording) {
  struct Case {
    const char* name;
    Switches recorded;
    Switches given;
    std::string told;
  };
  const Case cases[] = {
      {"/N left out", kN, kNone,
       "tovi: RESULTS.DAT: 3 of 3 lines do not fit; each line should hold 3 fields: one answer for each of the 3 "
       "questions (no /N, no /T).\n"
       "  3 lines have more fields (4): lines 1, 2, 3\n"
       "tovi: the lines look recorded with /N and without /T; give the switches they were recorded with.\n"
       "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"/T left out", kT, kNone,
       "tovi: RESULTS.DAT: 3 of 3 lines do not fit; each line should hold 3 fields: one answer for each of the 3 "
       "questions (no /N, no /T).\n"
       "  3 lines have more fields (4): lines 1, 2, 3\n"
       "tovi: the lines look recorded with /T and without /N; give the switches they were recorded with.\n"
       "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"both left out", kNT, kNone,
       "tovi: RESULTS.DAT: 3 of 3 lines do not fit; each line should hold 3 fields: one answer for each of the 3 "
       "questions (no /N, no /T).\n"
       "  3 lines have more fields (5): lines 1, 2, 3\n"
       "tovi: the lines look recorded with /N and /T; give the switches they were recorded with.\n"
       "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"/T given in vain", kN, kNT,
       "tovi: RESULTS.DAT: 3 of 3 lines do not fit; each line should hold 5 fields: the login name (/N), the time "
       "(/T), one answer for each of the 3 questions.\n"
       "  3 lines have fewer fields (4): lines 1, 2, 3\n"
       "tovi: the lines look recorded with /N and without /T; give the switches they were recorded with.\n"
       "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"both given in vain", kNone, kNT,
       "tovi: RESULTS.DAT: 3 of 3 lines do not fit; each line should hold 5 fields: the login name (/N), the time "
       "(/T), one answer for each of the 3 questions.\n"
       "  3 lines have fewer fields (3): lines 1, 2, 3\n"
       "tovi: the lines look recorded without /N and /T; give the switches they were recorded with.\n"
       "tovi: the report counts the lines that do not fit as they stand.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {line(c.recorded), line(c.recorded, ",,,"), line(c.recorded, "10,\"x\",2,")};
    EXPECT_EQ(summaryOf(lines, c.given), c.told) << c.name;
  }
}

TEST(LineFitCheck, NamesTheLinesThatDoNotFitWithoutGuessing) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 14; ++i) lines.push_back(line(kNone));
  lines[1] = "5,too, far,1,";   // a separator in a text typed without quotes
  lines[4] = "5,2,";            // one question short
  lines[5] = "";                // a blank line
  lines[6] = "5,2,1";           // the last separator lost
  for (int i = 8; i < 14; ++i) lines[static_cast<std::size_t>(i)] = "5,2,1,,,,";
  EXPECT_EQ(summaryOf(lines, kNone, true),
            "tovi: RESULTS.DAT: 10 of 14 lines do not fit; each line should hold 3 fields: one answer for each of "
            "the 3 questions (no /N, no /T).\n"
            "  7 lines have more fields (4 to 6): lines 2, 9, 10, 11, 12, 13, 14\n"
            "  2 lines have fewer fields (0 to 2): lines 5, 6\n"
            "  1 line has text after its last separator: line 7\n"
            "tovi: the lines that do not fit are left out.\n");
}

TEST(LineFitCheck, GuessesNothingFromLoginNamesThatLookLikeAnswers) {
  // Numbers as login names: the extra field may as well be an answer.
  EXPECT_EQ(summaryOf({"1234,5,2,1,", "1235,5,2,1,"}, kNone),
            "tovi: RESULTS.DAT: 2 of 2 lines do not fit; each line should hold 3 fields: one answer for each of the "
            "3 questions (no /N, no /T).\n"
            "  2 lines have more fields (4): lines 1, 2\n"
            "tovi: the report counts the lines that do not fit as they stand.\n");
}

TEST(LineFitCheck, RejectedAnswersCountAsNotFitting) {
  LineFitCheck check(3, false, false, ",");
  EXPECT_TRUE(check.check("5,2,1,"));
  EXPECT_TRUE(check.check("5,9,\x1b[2J,"));
  check.rejectAnswer(3, "\x1b[2J");
  EXPECT_FALSE(check.check("5,2,"));
  check.rejectAnswer(2, "ignored: the line is already out");
  EXPECT_EQ(check.misfits(), 2);
  // The bytes of the file never reach the terminal as they are.
  EXPECT_EQ(check.summary("RESULTS.DAT", true),
            "tovi: RESULTS.DAT: 2 of 3 lines do not fit; each line should hold 3 fields: one answer for each of the "
            "3 questions (no /N, no /T).\n"
            "  1 line has fewer fields (2): line 3\n"
            "  1 line holds an answer that its question does not take (first: question 3, \"\\x1b[2J\"): line 2\n"
            "tovi: the lines that do not fit are left out.\n");
}

// The checks of the pieces of a file, appended in order, tell what the
// check of the whole file tells.
TEST(LineFitCheck, PiecesAddUpToTheWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back(i % 4 == 1 ? line(kN) : i % 7 == 3 ? "5,2," : line(kNone));
  LineFitCheck whole(3, false, false, ",");
  for (const std::string& l : lines) whole.check(l);
  for (std::size_t cut : {0, 1, 13, 29, 30}) {
    LineFitCheck first(3, false, false, ",");
    LineFitCheck second(3, false, false, ",");
    for (std::size_t i = 0; i < lines.size(); ++i) (i < cut ? first : second).check(lines[i]);
    first.append(second);
    EXPECT_EQ(first.summary("R", false), whole.summary("R", false)) << cut;
    EXPECT_EQ(first.lines(), 30);
  }
  // All lines of a file recorded with /N, in two pieces: still one guess.
  LineFitCheck first(3, false, false, ",");
  LineFitCheck second(3, false, false, ",");
  first.check(line(kN));
  second.check(line(kN));
  first.append(second);
  EXPECT_NE(first.summary("R", false).find("recorded with /N and without /T"), std::string::npos);
}

}  // namespace

namespace {

// A line passed over (cut at the length cap, told about elsewhere) keeps
// the later line numbers and stands in the way of no guess.
TEST(LineFitCheck, PassedOverLinesOnlyCount) {
  LineFitCheck check(3, false, false, ",");
  check.check(line(kN));
  check.passOver();
  check.check(line(kN));
  EXPECT_EQ(check.lines(), 3);
  EXPECT_EQ(check.misfits(), 2);
  std::string told = check.summary("R", false);
  EXPECT_NE(told.find("2 lines have more fields (4): lines 1, 3\n"), std::string::npos) << told;
  EXPECT_NE(told.find("recorded with /N and without /T"), std::string::npos) << told;
}

// Lines without an own text in quotes are counted by their separators
// alone; with quotes they are split field by field, as a separator of two
// bytes always is: the same lines give the same verdict either way.
TEST(LineFitCheck, CountedAndSplitLinesGiveOneVerdict) {
  std::mt19937 random(437);
  const char* fields[] = {"", "5", "2", "USER07", "09:41", "\"by bus, fast\"", "\"x", "7.25", "\"a\"b\","};
  for (int round = 0; round < 200; ++round) {
    LineFitCheck comma(3, round % 2 == 0, round % 3 == 0, ",");
    LineFitCheck section(3, round % 2 == 0, round % 3 == 0, "\xC2\xA7");
    for (int n = static_cast<int>(random() % 8); n > 0; --n) {
      std::string line;
      for (int f = static_cast<int>(random() % 7); f > 0; --f) line += std::string(fields[random() % std::size(fields)]) + ",";
      if (random() % 4 == 0) line += "tail";
      std::string other;
      for (char c : line) other += c == ',' ? std::string("\xC2\xA7") : std::string(1, c);
      EXPECT_EQ(comma.check(line), section.check(other)) << line;
    }
    ASSERT_EQ(comma.summary("R", false), section.summary("R", false));
  }
}

}  // namespace
