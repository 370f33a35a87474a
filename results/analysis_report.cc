#include "results/analysis_report.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "console/number_text.h"
#include "platform/text_lines.h"
#include "results/analysis_tally.h"

namespace {

// Each label of a count line is padded to 34 characters, so its count
// stands in columns 42 to 45 like the option counts.
constexpr std::string_view kOthers = "Others)                           ";
constexpr std::string_view kYes = "Yes)                              ";
constexpr std::string_view kNo = "No)                               ";
constexpr std::string_view kIndent = "       ";
constexpr std::string_view kClosing[] = {
    "---------------------------------------------------",
    "Produced using the Marvolen",
    "(Autumn 1994 version)",
};
constexpr std::size_t kPromptWidth = 75;
constexpr std::size_t kTextWidth = 30;

// The first 30 characters of the option or end text at `position`; blanks
// for a position outside the table.
std::string textColumn(const OptionTable& options, long position) {
  if (!OptionTable::holds(position)) return std::string(kTextWidth, ' ');
  return std::string(options.at(position).text.first(kTextWidth));
}

std::string count(long long value) { return formatPattern(" ###", static_cast<double>(value)); }
// A single-precision result as its seven significant digits, the way such
// a value reads: an average of 6.35 is held as 6.3499999 and would round
// down; read as 6.35 its half rounds up, as the reader expects.
double asRead(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(value));
  return std::strtod(digits, nullptr);
}

std::string percent(float value) { return formatPattern(" ###%", asRead(value)); }

// Percentages and the average are worked out in single precision.
float share(long long part, long long total) {
  return static_cast<float>(part) * 100.0f / static_cast<float>(total);
}

// What one question's part of the report is written from.
struct QuestionReport {
  Console& console;
  const OptionTable& options;
  const Tallies& tallies;
  const Question& question;
  const QuestionTally& tally;
};

void reportOptions(const QuestionReport& r) {
  const Question& question = r.question;
  long long total = r.tally.otherCount;
  for (int j = 1; j <= question.optionCount; ++j)
    if (OptionTable::holds(question.firstOption + j - 1)) total += r.tallies.chosen.at(question.firstOption + j - 1);
  for (int j = 1; j <= question.optionCount; ++j) {
    long position = question.firstOption + j - 1;
    long long chosen = OptionTable::holds(position) ? r.tallies.chosen.at(position) : 0;
    std::string line =
        std::string(kIndent) + formatPattern("##) ", j) + textColumn(r.options, position) + count(chosen);
    if (chosen > 0 && total > 0) line += percent(share(chosen, total));
    r.console.writeLine(line);
  }
  std::string others = std::string(kIndent) + std::string(kOthers) + count(r.tally.otherCount);
  if (r.tally.otherCount > 0 && total > 0) others += percent(share(r.tally.otherCount, total));
  r.console.writeLine(others);
}

void reportYesNo(const QuestionReport& r) {
  Console& console = r.console;
  long long yes = r.tally.yesCount;
  long long no = r.tally.noCount;
  auto ratio = [](long long part, long long other) {
    return static_cast<float>(part) / static_cast<float>(part + other) * 100.0f;
  };
  std::string yesLine = std::string(kIndent) + std::string(kYes) + count(yes);
  if (yes > 0) yesLine += percent(ratio(yes, no));
  console.writeLine(yesLine);
  std::string noLine = std::string(kIndent) + std::string(kNo) + count(no);
  if (no > 0) noLine += percent(ratio(no, yes));
  console.writeLine(noLine);
}

void reportBar(const QuestionReport& r) {
  Console& console = r.console;
  const Question& question = r.question;
  console.writeLine("      0  = " + textColumn(r.options, question.firstOption) +
                    formatPattern(" ###   count", static_cast<double>(r.tally.barCount)));
  std::string high = "      10 = " + textColumn(r.options, static_cast<long>(question.firstOption) + 1);
  if (r.tally.barCount > 0) {
    // The exact sum of the answers over their number.
    float sum = static_cast<float>(static_cast<double>(r.tally.barQuarterTotal) / 4.0);
    float average = sum / static_cast<float>(r.tally.barCount);
    high += formatPattern("  ##.# average", asRead(average));
  }
  console.writeLine(high);
}

// The report of each kind of question, in the order a question's own
// kind is looked for.
struct TypeReport {
  QuestionKind kind;
  void (*write)(const QuestionReport&);
};
constexpr TypeReport kTypeReports[] = {
    {QuestionKind::options, reportOptions},
    {QuestionKind::yesNo, reportYesNo},
    {QuestionKind::bar, reportBar},
};

// Tallies every line of `lines`, two at a time, which the tally works on
// side by side, lines in the reader's hands without a copy; `check`, when
// given, checks each of them.
void tallyAllLines(AnalysisTally& tally, TextLines& lines, LineFitCheck* check) {
  // A line cut at the length cap has a note of its own: the check only
  // counts it.
  // The shapes of the lines come from the tally, which splits them anyway.
  long long cut = lines.linesCut();
  auto checkLine = [&](const LineShape& shape) {
    if (check == nullptr) return;
    if (lines.linesCut() > cut) check->passOver();
    else check->check(shape);
    cut = lines.linesCut();
  };
  std::string_view first;
  std::string_view second;
  std::string copy;
  for (;;) {
    if (lines.nextInHand(first)) {
      if (lines.nextInHand(second)) {
        std::array<LineShape, 2> shapes = tally.tallyLines(first, second);
        checkLine(shapes[0]);
        checkLine(shapes[1]);
      } else {
        checkLine(tally.tallyLine(first));
      }
    } else if (lines.next(copy)) {
      checkLine(tally.tallyLine(copy));
    } else {
      break;
    }
  }
}

}  // namespace

bool tallyResultsFile(const std::string& resultsFileName, const Questionnaire& questionnaire,
                      const ResultsLayout& layout, Tallies& tallies, int pieces, LineFitCheck* check) {
  OpenFile input(openByDosName(resultsFileName, O_RDONLY));
  if (!input.isOpen()) return false;
  std::vector<ByteRange> cuts = piecesToRead(input.fd(), resultsFileName, pieces);
  // Counts of their own for each piece, added up in the end.
  std::vector<Tallies> counts(cuts.size());
  std::vector<LineFitCheck> checks;
  if (check != nullptr) checks.assign(cuts.size(), *check);
  std::size_t counted = readPiecesSideBySide(input.fd(), resultsFileName, CtrlZ::endsFile, cuts,
                                             static_cast<int>(cuts.size()), [&](std::size_t i, TextLines& lines) {
                                               AnalysisTally tally(questionnaire, layout, counts[i]);
                                               tallyAllLines(tally, lines, checks.empty() ? nullptr : &checks[i]);
                                               counts[i].lines = lines.lineNumber();
                                               counts[i].longLines = {lines.linesCut(), lines.firstLineCut()};
                                             });
  for (std::size_t i = 0; i < counted; ++i) {
    addTallies(tallies, counts[i]);
    if (check != nullptr) check->append(checks[i]);
  }
  return true;
}

std::string longLinesNote(const std::string& resultsFileName, const LongLines& longLines) {
  if (longLines.count == 0) return "";
  std::string lines = longLines.count == 1 ? "line " + std::to_string(longLines.first)
                                           : std::to_string(longLines.count) + " lines, the first line " +
                                                 std::to_string(longLines.first) + ",";
  return resultsFileName + ": " + lines + " longer than " + std::to_string(TextLines::kLineCap) +
         " bytes, more than any results line: only the first " + std::to_string(TextLines::kLineCap) +
         " bytes of each were counted\n";
}

void writeAnalysisReport(Console& console, const Questionnaire& questionnaire, const Tallies& tallies) {
  console.writeLine(questionnaire.title);
  console.writeLine("(" + questionnaire.subtitle + ")");
  console.lineEnd();
  for (int q = 1; q < questionnaire.nextQuestionIndex; ++q) {
    const Question& question = questionnaire.question(q);
    console.writeLine(formatPattern("##) ", question.number) + std::string(question.prompt.first(kPromptWidth)));
    console.lineEnd();
    QuestionReport report{console, questionnaire.options, tallies, question, tallies.questions.at(q)};
    for (const TypeReport& type : kTypeReports) {
      if (question.kind() != type.kind) continue;
      type.write(report);
      console.lineEnd();
    }
  }
  for (std::string_view line : kClosing) console.writeLine(line);
}

bool printAnalysisReport(Console& console, const Questionnaire& questionnaire, const ResultsLayout& layout,
                         const std::string& resultsFileName) {
  Tallies tallies;
  if (!tallyResultsFile(resultsFileName, questionnaire, layout, tallies)) return false;
  writeAnalysisReport(console, questionnaire, tallies);
  return true;
}
