#include "screens/bar_question.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "console/number_text.h"
#include "screens/screen_layout.h"

namespace {

constexpr int kLeftEnd = 20;
constexpr int kMiddle = 40;
constexpr int kRightEnd = 60;

// The marker: │ (code 179) between two blanks that wipe the old one.
const std::string kMarker = " │ ";

// The longest the bar waits for a key before it draws again: the clock on
// row 24 must never lag the time of day by more than this.
constexpr std::chrono::milliseconds kLongestWait(1000);

// The scale from column 20 to 60: ├ (195), then nine times three ─ (196)
// and a ┼ (197), then three ─ and ┤ (180).
std::string scale() {
  std::string line;
  for (int column = kLeftEnd; column <= kRightEnd; ++column) {
    if (column == kLeftEnd) line += "├";
    else if (column == kRightEnd) line += "┤";
    else if ((column - kLeftEnd) % 4 == 0) line += "┼";
    else line += "─";
  }
  return line;
}

void drawBarScreen(Console& console, const Questionnaire& questionnaire, const Question& question) {
  console.setColours(7, 1);
  for (int row = 5; row <= 23; ++row) blankRow(console, row);
  console.position(8, 2, false);
  console.write(formatPattern("##) ", question.number));
  writeWrapped(console, question.prompt.view(), 74, 8, 6);
  console.position(13, kLeftEnd, false);
  console.write(scale());
  const OptionTable& options = questionnaire.options;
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

void askBarQuestion(InterviewScreen& screen, int position) {
  Console& console = screen.console;
  const Question& question = screen.questionnaire.question(position);
  drawBarScreen(console, screen.questionnaire, question);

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
    showClock(console, screen.clock);
    auto wait = std::clamp(screen.clock.untilNextMinute(), std::chrono::milliseconds(1), kLongestWait);
    std::optional<Key> key = console.waitKeyFor(wait);
    if (!key) continue;
    // An arrow key ends in "K" or "M"; so do the capital letters K and M.
    if (key->last() == keys::kScanLeft && marker > kLeftEnd) --marker;
    if (key->last() == keys::kScanRight && marker < kRightEnd) ++marker;
    if (key->code == keys::kReturnCode) break;
  }
  screen.interview.answers.at(position) = decimalText((marker - kLeftEnd) / 4.0);
}
