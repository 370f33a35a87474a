#include "screens/bar_question.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "console/number_text.h"
#include "screens/screen_layout.h"
#include "screens/type_help.h"

namespace {

constexpr int kLeftEnd = 20;
constexpr int kMiddle = 40;
constexpr int kRightEnd = 60;

// The marker: code 179 between two blanks that wipe the old one.
const std::string kMarker = " \xB3 ";

// The longest the bar waits for a key before it draws again: the clock on
// row 24 must never lag the time of day by more than this.
constexpr std::chrono::milliseconds kLongestWait(1000);

const char* const kBarHelp[] = {
    "BAR question type:",
    "",
    "To complete a BAR question, first consider the two extremes presented",
    "(these are shown at the left and right side of the central markers).",
    "Then decide to what extent your response to the question posed compares",
    "with these extremes.  Then move the bars, using the left and right arrow",
    "keys, to the position between the extremes that matches this response.",
    "",
    "For example, if you feel your response to the question is no nearer one",
    "extreme than another, position the lines in the middle of the chart.",
    "If you consider you totally agree with one extreme, move the lines",
    "all the way over to that extreme.",
    "",
    "When you have finished, hit the RETURN key to continue on to the next",
    "question.",
    "",
};

// The scale from column 20 to 60: 195, then nine times three 196 and a
// 197, then three 196 and 180.
std::string scale() {
  std::string line;
  for (int column = kLeftEnd; column <= kRightEnd; ++column) {
    if (column == kLeftEnd) line += '\xC3';
    else if (column == kRightEnd) line += '\xB4';
    else if ((column - kLeftEnd) % 4 == 0) line += '\xC5';
    else line += '\xC4';
  }
  return line;
}

void drawBarScreen(Run& run, const Question& question) {
  Console& console = run.console();
  console.setColours(7, 1);
  for (int row = 5; row <= 23; ++row) blankRow(console, row);
  console.position(8, 2, false);
  console.write(formatPattern("##) ", question.number));
  writeWrapped(console, question.prompt.view(), 74, 8, 6);
  console.position(13, kLeftEnd, false);
  console.write(scale());
  const OptionTable& options = run.options;
  writeWrapped(console, options.at(question.firstOption).text.view(), 18, 13, 1);
  writeWrapped(console, options.at(question.firstOption + 1).text.view(), 18, 13, 62);
  console.position(17, 6, false);
  console.write("Move the lines left and right with the arrow keys, to a position");
  console.position(18, 6, false);
  console.write("between the extremes shown that best matches your assessment.");
  console.position(20, 6, false);
  console.write("Then hit RETURN to continue.");
}

}  // namespace

void askBarQuestion(Run& run, int position) {
  Console& console = run.console();
  const Question& question = run.question(position);
  drawBarScreen(run, question);

  // The marker and the clock are drawn again on every pass. A pass waits
  // for a key, but never past the next change of the minute, so the clock
  // keeps up while no core is kept busy.
  int marker = kMiddle;
  for (;;) {
    console.setColours(7, 1);
    console.position(12, marker - 1, false);
    console.write(kMarker);
    console.position(14, marker - 1, false);
    console.write(kMarker);
    showClock(run);
    auto wait = std::clamp(run.platform.clock.untilNextMinute(), std::chrono::milliseconds(1), kLongestWait);
    std::optional<Key> key = console.waitKeyFor(wait);
    if (!key) continue;
    // An arrow key ends in "K" or "M"; so do the capital letters K and M.
    if (key->last() == keys::kScanLeft && marker > kLeftEnd) --marker;
    if (key->last() == keys::kScanRight && marker < kRightEnd) ++marker;
    if (key->code == keys::kReturnCode) break;
  }
  run.answers.at(position) = decimalText((marker - kLeftEnd) / 4.0);
}

void showBarHelp(Run& run) { writeTypeHelp(run, kBarHelp); }
