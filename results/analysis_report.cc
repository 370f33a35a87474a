#include "results/analysis_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/fatal_screens.h"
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
std::string textColumn(const Run& run, long position) {
  if (!OptionTable::holds(position)) return std::string(kTextWidth, ' ');
  return std::string(run.options.at(position).text.first(kTextWidth));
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

void reportOptions(Run& run, const Question& question) {
  Console& console = run.console();
  long long total = question.otherCount;
  for (int j = 1; j <= question.optionCount; ++j)
    if (OptionTable::holds(question.firstOption + j - 1))
      total += run.options.at(question.firstOption + j - 1).chosenCount;
  for (int j = 1; j <= question.optionCount; ++j) {
    long position = question.firstOption + j - 1;
    long long chosen = OptionTable::holds(position) ? run.options.at(position).chosenCount : 0;
    std::string line = std::string(kIndent) + formatPattern("##) ", j) + textColumn(run, position) + count(chosen);
    if (chosen > 0 && total > 0) line += percent(share(chosen, total));
    console.writeLine(line);
  }
  std::string others = std::string(kIndent) + std::string(kOthers) + count(question.otherCount);
  if (question.otherCount > 0 && total > 0) others += percent(share(question.otherCount, total));
  console.writeLine(others);
}

void reportYesNo(Run& run, const Question& question) {
  Console& console = run.console();
  long long yes = question.yesCount;
  long long no = question.noCount;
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

void reportBar(Run& run, const Question& question) {
  Console& console = run.console();
  console.writeLine("      0  = " + textColumn(run, question.firstOption) +
                    formatPattern(" ###   count", static_cast<double>(question.barCount)));
  std::string high = "      10 = " + textColumn(run, static_cast<long>(question.firstOption) + 1);
  if (question.barCount > 0) {
    // The exact sum of the answers over their number.
    float sum = static_cast<float>(static_cast<double>(question.barQuarterTotal) / 4.0);
    float average = sum / static_cast<float>(question.barCount);
    high += formatPattern("  ##.# average", asRead(average));
  }
  console.writeLine(high);
}

struct TypeReport {
  std::string_view type;
  void (*write)(Run&, const Question&);
};
constexpr TypeReport kTypeReports[] = {
    {"OPT", reportOptions},
    {"YES", reportYesNo},
    {"BAR", reportBar},
};

void writeReport(Run& run) {
  Console& console = run.console();
  console.writeLine(run.settings.title);
  console.writeLine("(" + run.settings.subtitle + ")");
  console.lineEnd();
  for (int q = 1; q < run.settings.nextQuestionIndex; ++q) {
    const Question& question = run.question(q);
    console.writeLine(formatPattern("##) ", question.number) + std::string(question.prompt.first(kPromptWidth)));
    console.lineEnd();
    for (const TypeReport& report : kTypeReports) {
      if (!question.isType(report.type)) continue;
      report.write(run, question);
      console.lineEnd();
    }
  }
  for (std::string_view line : kClosing) console.writeLine(line);
}

// The results file, open for reading; its open failure has a screen.
class ResultsInput {
 public:
  explicit ResultsInput(Run& run) {
    fd_ = openByDosName(run.settings.resultsFileName, O_RDONLY);
    if (fd_ < 0) showResultsFileError(run);
  }
  ~ResultsInput() { ::close(fd_); }
  ResultsInput(const ResultsInput&) = delete;
  ResultsInput& operator=(const ResultsInput&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace

void printAnalysisReport(Run& run) {
  {
    ResultsInput input(run);
    AnalysisTally tally(run);
    TextLines lines(input.fd(), run.settings.resultsFileName, CtrlZ::endsFile);
    // Two lines at a time, which the tally works on side by side.
    std::string first;
    std::string second;
    while (lines.next(first)) {
      if (!lines.next(second)) {
        tally.tallyLine(first);
        break;
      }
      tally.tallyLines(first, second);
    }
  }
  writeReport(run);
}
