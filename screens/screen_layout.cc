#include "screens/screen_layout.h"

#include <algorithm>
#include <string>

#include "console/number_text.h"
#include "console/cell_text.h"
#include "console/text_capitals.h"

namespace {

// ░, code 176: light shade.
constexpr std::string_view kShade = "░";

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const std::string kShadedRow = repeated(kShade, kColumns);
const std::string kBlankRow(kColumns, ' ');

// The emblem: runs of light shade, each (row, first column, cells).
struct EmblemRun {
  int row;
  int column;
  int cells;
};
constexpr EmblemRun kEmblemRuns[] = {
    {8, 20, 4},
    {9, 17, 3}, {9, 24, 3},
    {10, 14, 3}, {10, 27, 3},
    {11, 12, 3}, {11, 29, 3},
    {12, 11, 3}, {12, 30, 3},
    {13, 10, 3}, {13, 31, 3},
    {14, 9, 4}, {14, 31, 4},
    {15, 10, 3}, {15, 31, 3},
    {16, 11, 3}, {16, 21, 4}, {16, 30, 3},
    {17, 13, 3}, {17, 20, 2}, {17, 24, 2}, {17, 28, 3},
    {18, 16, 4}, {18, 24, 4},
    {19, 20, 4}, {19, 25, 2}, {19, 28, 2},
    {20, 26, 3},
};

// A heading text written from (row, column) runs on over the next rows.
// It is cut where it would reach row 24: the shading of rows 3 and 4 and
// the blanking of the question area cover what lies before, but writing
// on would scroll the whole screen and take the shaded rows 1 and 2 away.
std::string_view beforeRow24(std::string_view text, int row, int column) {
  std::size_t room = static_cast<std::size_t>((kScrollRows - 1 - row) * kColumns + (kColumns - column + 1));
  return firstCharacters(text, room);
}

}  // namespace

int centreColumn(int length) {
  long long column = roundHalfEven((kColumns - length) / 2.0);
  return static_cast<int>(std::max(1LL, column));
}

void blankRow(Console& console, int row) {
  console.position(row, 1, false);
  console.write(kBlankRow);
}

void paintBackdrop(Console& console) {
  console.setColours(7, 1);
  console.clearScreen();
  for (int row = 1; row <= kScrollRows; ++row) console.write(kBlankRow);
}

void writeCentredCaps(Console& console, int row, std::string_view text, TextEncoding encoding) {
  std::string_view shown = firstCharacters(text, kColumns);
  console.position(row, centreColumn(static_cast<int>(characterCount(shown))), false);
  console.writeLine(capitals(shown, encoding));
}

void drawEmblem(Console& console) {
  for (const EmblemRun& run : kEmblemRuns) {
    console.position(run.row, run.column, false);
    console.write(repeated(kShade, run.cells));
  }
  console.position(13, 19, false);
  console.write("Marvolen");
  console.position(14, 38, false);
  console.write("Autumn 94");
}

void showTitleScreen(Console& console, const Questionnaire& questionnaire) {
  paintBackdrop(console);
  writeCentredCaps(console, 5, questionnaire.title, questionnaire.encoding.reading());
  drawEmblem(console);
  console.position(18, 40, false);
  console.writeLine("This Questionnaire could take upto");
  console.position(19, 40, false);
  double estimate = questionnaire.bracketLineCount / 2.0 + 1;
  console.writeLine(generalNumberText(estimate) + "minutes to complete.");
}

void drawFrameHeading(Console& console, const Questionnaire& questionnaire) {
  const std::string& title = questionnaire.title;
  const std::string& subtitle = questionnaire.subtitle;
  int titleLength = static_cast<int>(std::min<std::size_t>(characterCount(title), kColumns));
  console.position(1, 1, false);
  console.write(kShadedRow);
  console.position(2, 1, false);
  console.write(kShadedRow);
  int titleColumn = centreColumn(titleLength);
  console.position(2, titleColumn, false);
  console.writeLine(beforeRow24(title, 2, titleColumn));
  console.position(3, 1, false);
  console.write(kShadedRow);
  int subtitleLength = static_cast<int>(std::min<std::size_t>(characterCount(subtitle), kColumns));
  if (subtitleLength > 0) {
    int column = centreColumn(subtitleLength + 2);
    console.position(3, column, false);
    console.writeLine(beforeRow24("(" + subtitle + ")", 3, column));
  }
  console.position(4, 1, false);
  console.write(kShadedRow);
}

void drawInterviewFrame(Console& console, const Questionnaire& questionnaire) {
  // The display is always the 80 x 25 text screen: there is no mode to set.
  console.clearScreen();
  console.setColours(1, 7);
  drawFrameHeading(console, questionnaire);
  console.position(24, 1, false);
  console.write(kShadedRow);
}

void showClock(Console& console, const Clock& clock) {
  console.position(24, 2, false);
  console.write(timeOfDayText(clock.now()));
}

void writeWrapped(Console& console, std::string_view text, int width, int row, int column) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    console.position(row, column, false);
    return;
  }
  std::string_view s = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  if (characterCount(s) <= w) {
    console.position(row, column, false);
    console.write(s);
    return;
  }
  // The break is the last blank at or before position `width`; a text with
  // no blank there is cut into two rows of `width` characters. Positions
  // count characters; a blank is one byte, so it is looked for as a byte.
  std::size_t cut = characterOffset(s, w);
  std::size_t blank = s.rfind(' ', characterOffset(s, w - 1));
  std::string_view firstRow = blank == std::string_view::npos ? s.substr(0, cut) : s.substr(0, blank);
  std::string_view rest = blank == std::string_view::npos ? s.substr(cut) : s.substr(blank + 1);
  console.position(row, column, false);
  console.write(firstRow);
  console.position(row + 1, column, false);
  console.write(firstCharacters(rest, w));
}
