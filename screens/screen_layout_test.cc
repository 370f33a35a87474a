/*
 * Draws on a test console and compares the result, mostly as a whole page, with one built by hand.
 * The questionnaire's title, subtitle and encoding are set before the drawing call, which reads
 * them from there. Where a whole page is compared after the interview frame or a wrapped text,
 * paintBackdrop has to run first, because those functions do not colour the question area
 * themselves and the expected pages start as light grey on blue.
 */
#include "screens/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cell_text.h"
#include "console/cp437.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

// Expected texts are given in code page 437 bytes, so this is the single byte of the light shade,
// which the drawing code writes in UTF-8.
const char kShade = '\xB0';

// The emblem as drawn on rows 8 to 20, columns 1 to 50 ('#' is a light
// shade cell).
const char* const kEmblemArt[] = {
    "                   ####                           ",  // 8
    "                ###    ###                        ",  // 9
    "             ###          ###                     ",  // 10
    "           ###              ###                   ",  // 11
    "          ###                ###                  ",  // 12
    "         ###      Marvolen    ###                 ",  // 13
    "        ####                  ####   Autumn 94    ",  // 14
    "         ###                  ###                 ",  // 15
    "          ###       ####     ###                  ",  // 16
    "            ###    ##  ##  ###                    ",  // 17
    "               ####    ####                       ",  // 18
    "                   #### ## ##                     ",  // 19
    "                         ###                      ",  // 20
};

void addEmblem(ExpectedScreen& expected) {
  for (int i = 0; i < 13; ++i) {
    std::string row = kEmblemArt[i];
    for (char& c : row)
      if (c == '#') c = kShade;
    // Writes all 50 cells, blanks included, so it has to come before the texts of rows 18 and 19:
    // they start at column 40 and would lose their first eleven characters.
    expected.text(8 + i, 1, row, 7, 1);
  }
}

// 21 characters give 29.5 and go up to 30, while 23 give 28.5 and go down to 28, the even
// neighbour. 79 gives 0.5, rounded to 0, and 82 gives -1; both are raised to 1.
TEST(CentreColumn, NearestHalfToEvenNeverBelowOne) {
  struct Case { int length; int column; };
  for (const Case& c : {Case{20, 30}, {21, 30}, {22, 29}, {23, 28}, {0, 40}, {1, 40}, {3, 38}, {78, 1}, {79, 1},
                        {80, 1}, {82, 1}, {200, 1}})
    EXPECT_EQ(centreColumn(c.length), c.column) << c.length;
}

TEST(TitleScreen, CellForCell) {
  struct Case {
    std::string title;
    int bracketLines;
    int titleColumn;
    std::string shownTitle;
    std::string estimate;
  };
  // The three letters tell the parts apart: the c's lie beyond the 80th character and must be
  // missing, the b's must all be there.
  const std::string longTitle = std::string(60, 'a') + std::string(20, 'b') + std::string(20, 'c');
  // The estimate is half the bracket lines plus 1: 6 lines give 4, 5 give 3.5 and 0 give 1. The
  // number's text brings its own leading blank, which stands at column 40.
  const Case cases[] = {
      {"A title of 21 letters", 6, 30, "A TITLE OF 21 LETTERS", " 4 minutes to complete."},
      {"Twenty-three characters", 5, 28, "TWENTY-THREE CHARACTERS", " 3.5 minutes to complete."},
      {"Canteen survey 1994, the [1st] round", 0, 22, "CANTEEN SURVEY 1994, THE [1ST] ROUND",
       " 1 minutes to complete."},
      {longTitle, 3, 1, std::string(60, 'A') + std::string(20, 'B'), " 2.5 minutes to complete."},
  };
  for (const Case& c : cases) {
    TestRun t;
    t.questionnaire.title = c.title;
    t.questionnaire.bracketLineCount = c.bracketLines;
    showTitleScreen(t.console, t.questionnaire);
    ExpectedScreen expected(7, 1);
    expected.text(5, c.titleColumn, c.shownTitle, 7, 1);
    addEmblem(expected);
    expected.text(18, 40, "This Questionnaire could take upto", 7, 1);
    expected.text(19, 40, c.estimate, 7, 1);
    EXPECT_TRUE(sameCells(expected.page(), t.screen())) << c.title;
    EXPECT_EQ(t.console.model().foreground(), 7);
    EXPECT_EQ(t.console.model().background(), 1);
    EXPECT_FALSE(t.console.model().cursorVisible());
  }
}

TEST(TitleScreen, EstimatePlacesTheNumber) {
  // Six bracket lines: a blank at 40, the 4 at 41, a blank at 42, the
  // words from 43; five: 3.5 and the words from 45.
  TestRun t;
  t.questionnaire.bracketLineCount = 6;
  showTitleScreen(t.console, t.questionnaire);
  EXPECT_EQ(cellsText(t.screen(), 19, 40, 43), " 4 m");
  t.questionnaire.bracketLineCount = 5;
  showTitleScreen(t.console, t.questionnaire);
  EXPECT_EQ(cellsText(t.screen(), 19, 40, 45), " 3.5 m");
}

// The frame as drawn over the title screen's light grey on blue.
ExpectedScreen frame() {
  // drawInterviewFrame clears the screen before it changes the colours, so rows 5 to 23 keep those
  // paintBackdrop set; only rows 1 to 4 and 24 turn blue on light grey.
  ExpectedScreen expected(7, 1);
  expected.fill(1, 4, kShade, 1, 7).fill(24, 24, kShade, 1, 7);
  return expected;
}

TEST(InterviewFrame, CellForCell) {
  struct Case {
    std::string title;
    std::string subtitle;
    int titleColumn;
    int subtitleColumn;  // of "("; 0 when none
  };
  // The brackets count when the subtitle is centred: 20 characters plus 2 give column 29, and 77
  // plus 2 give 0.5, which ends as 1. An empty subtitle draws no brackets and leaves row 3 all
  // shade.
  const Case cases[] = {
      {"A title of 21 letters", "Twenty chars of text", 30, 29},
      {"Twenty-three characters", "", 28, 0},
      {"T", "S", 40, 38},
      {std::string(79, 'x'), std::string(77, 'y'), 1, 1},
  };
  for (const Case& c : cases) {
    TestRun t;
    t.questionnaire.title = c.title;
    t.questionnaire.subtitle = c.subtitle;
    paintBackdrop(t.console);
    drawInterviewFrame(t.console, t.questionnaire);
    ExpectedScreen expected = frame();
    expected.text(2, c.titleColumn, c.title, 1, 7);
    if (c.subtitleColumn > 0) expected.text(3, c.subtitleColumn, "(" + c.subtitle + ")", 1, 7);
    expected.fill(4, 4, kShade, 1, 7);
    EXPECT_TRUE(sameCells(expected.page(), t.screen())) << c.title;
    EXPECT_EQ(t.console.model().foreground(), 1);
    EXPECT_EQ(t.console.model().background(), 7);
    EXPECT_FALSE(t.console.model().cursorVisible());
  }
}

TEST(InterviewFrame, SubtitleOfTwentyCharacters) {
  TestRun t;
  t.questionnaire.title = "Title";
  t.questionnaire.subtitle = "Twenty chars of text";
  drawInterviewFrame(t.console, t.questionnaire);
  // The opening bracket and 20 characters fill columns 29 to 49, so the closing one stands at 50;
  // columns 28 and 51 must still be shade.
  EXPECT_EQ(t.screen().at(3, 29).ch, '(');
  EXPECT_EQ(t.screen().at(3, 50).ch, ')');
  EXPECT_EQ(t.screen().at(3, 28).ch, cp437ToUnicode(0xB0));
  EXPECT_EQ(t.screen().at(3, 51).ch, cp437ToUnicode(0xB0));
}

TEST(InterviewFrame, TitleOfHundredCharactersRunsIntoTheShadedRow) {
  // All 100 characters are written from row 2, column 1; the last 20 go
  // to row 3, where the shading then covers them.
  TestRun t;
  t.questionnaire.title = std::string(80, 'T') + std::string(20, 'U');
  paintBackdrop(t.console);
  drawInterviewFrame(t.console, t.questionnaire);
  ExpectedScreen expected = frame();
  expected.text(2, 1, std::string(80, 'T'), 1, 7);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

TEST(InterviewFrame, LongSubtitleIsCoveredByRowFour) {
  TestRun t;
  t.questionnaire.title = "Title";
  t.questionnaire.subtitle = std::string(100, 's');
  paintBackdrop(t.console);
  drawInterviewFrame(t.console, t.questionnaire);
  ExpectedScreen expected = frame();
  // With its brackets the subtitle has 102 characters: 80 fill row 3 and 22 run onto row 4, whose
  // shading is drawn afterwards and hides them.
  expected.text(2, 38, "Title", 1, 7).text(3, 1, "(" + std::string(79, 's'), 1, 7);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

TEST(InterviewFrame, TitleReachingPastTheQuestionAreaNeverScrolls) {
  // What reaches row 5 shows until the first question blanks it; a title
  // long enough to pass row 23 stops there instead of scrolling the
  // shaded rows away.
  TestRun t;
  t.questionnaire.title = std::string(3000, 'Z');
  paintBackdrop(t.console);
  drawInterviewFrame(t.console, t.questionnaire);
  ExpectedScreen expected = frame();
  // Rows 2 to 23 hold 22 x 80 = 1760 of the 3000 characters. Rows 3 and 4 are shaded over
  // afterwards, so the Z's remain on row 2 and rows 5 to 23, in the frame's colours.
  expected.text(2, 1, std::string(80, 'Z'), 1, 7).fill(5, 23, 'Z', 1, 7);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

TEST(Clock, FiveCharactersAtRowTwentyFour) {
  struct Case { TimeOfDay time; const char* text; };
  for (const Case& c : {Case{{9, 41}, "09:41"}, {{0, 0}, "00:00"}, {{23, 59}, "23:59"}, {{12, 5}, "12:05"}}) {
    TestRun t;
    t.clock.set(c.time);
    drawInterviewFrame(t.console, t.questionnaire);
    showClock(t.console, t.clock);
    // Columns 1 and 7, on either side of the time, must still be shade: the clock may write only
    // its five cells.
    EXPECT_EQ(cellsText(t.screen(), 24, 1, 7), std::string(1, kShade) + c.text + kShade);
    EXPECT_TRUE(hasColours(t.screen(), 24, 2, 6, 1, 7));
    EXPECT_EQ(t.screen().cursorRow, 24);
    EXPECT_EQ(t.screen().cursorColumn, 7);
    EXPECT_FALSE(t.console.model().cursorVisible());
  }
}

// The break rules, with letters of one byte and with letters of two and
// three bytes: every width counts characters.
TEST(WriteWrapped, BreaksAtTheLastBlankWithinTheWidth) {
  for (std::u32string alphabet : {std::u32string(U"abcdefghijklmnopqrstuvwxyz"), std::u32string(U"жé€łΩ")}) {
    // `blanks` holds positions counted from 1. Each letter depends only on its position, so
    // withBlanksAt(9, {}) equals the start of a longer text with its first blank at 10 and can
    // serve as the expected first row.
    auto withBlanksAt = [&](std::size_t length, std::initializer_list<std::size_t> blanks) {
      std::u32string text;
      for (std::size_t i = 1; i <= length; ++i) text += alphabet[i % alphabet.size()];
      for (std::size_t p : blanks) text[p - 1] = U' ';
      std::string utf8;
      for (char32_t c : text) appendUtf8(utf8, c);
      return utf8;
    };
    // Characters `from` to `from` + `count` - 1 (0-based).
    auto part = [](const std::string& text, std::size_t from, std::size_t count) {
      return std::string(firstCharacters(fromCharacter(text, from), count));
    };
    // Width 74 breaks at the blank at 70, since 75 is out of reach: 69 characters go on the first
    // row and the ten from position 71 on the second.
    const std::string eighty = withBlanksAt(80, {70, 75});
    const std::string noBlank = withBlanksAt(200, {});
    struct Case {
      std::string text;
      int width;
      std::string first;
      std::string second;
    };
    // A blank exactly at position `width` still counts as the break, as in the 75-character case:
    // 73 characters, then one. The blank at the break is shown on neither row.
    const Case cases[] = {
        {withBlanksAt(74, {}), 74, withBlanksAt(74, {}), ""},
        {withBlanksAt(74, {20}), 74, withBlanksAt(74, {20}), ""},
        {eighty, 74, part(eighty, 0, 69), part(eighty, 70, 10)},
        {withBlanksAt(75, {74}), 74, part(withBlanksAt(75, {74}), 0, 73), part(withBlanksAt(75, {74}), 74, 1)},
        {"   padded text   ", 74, "padded text", ""},
        {"", 74, "", ""},
        {"      ", 74, "", ""},
        // A blank right after position `width` is never the break.
        {withBlanksAt(20, {10, 19}), 18, withBlanksAt(9, {}), part(withBlanksAt(20, {10, 19}), 10, 10)},
        // The second row shows at most `width` characters.
        {withBlanksAt(60, {5}), 18, withBlanksAt(4, {}), part(withBlanksAt(60, {5}), 5, 18)},
        {withBlanksAt(18, {}), 18, withBlanksAt(18, {}), ""},
        // No blank in the first `width` characters: two rows of `width`.
        {withBlanksAt(19, {}), 18, part(withBlanksAt(19, {}), 0, 18), part(withBlanksAt(19, {}), 18, 1)},
        {noBlank, 18, part(noBlank, 0, 18), part(noBlank, 18, 18)},
        {withBlanksAt(30, {25}), 18, part(withBlanksAt(30, {25}), 0, 18), part(withBlanksAt(30, {25}), 18, 18)},
    };
    for (const Case& c : cases) {
      TestRun t;
      paintBackdrop(t.console);
      writeWrapped(t.console, c.text, c.width, 8, 6);
      ExpectedScreen expected(7, 1);
      // The whole page is compared, so an empty `second` also checks that nothing was written on
      // row 9.
      expected.cells(8, 6, c.first, 7, 1).cells(9, 6, c.second, 7, 1);
      EXPECT_TRUE(sameCells(expected.page(), t.screen())) << c.text;
      EXPECT_FALSE(t.console.model().cursorVisible());
    }
  }
}

// Centring counts characters: a title of 79 characters of two bytes each
// stands where one of 79 ASCII characters does; an 80th character and more
// are cut.
TEST(TitleScreen, CapitalsCentredByCharacters) {
  // "żółć" has 4 characters in 8 bytes and belongs at column 38; counting bytes would give 36.
  const struct {
    std::string title;
    int column;
    std::string shown;
  } cases[] = {
      {"köln", 38, "KÖLN"},
      {"żółć", 38, "ŻÓŁĆ"},
      {"kö", 39, "KÖ"},
      {std::string(79, 'x'), 1, std::string(79, 'X')},
  };
  for (const auto& c : cases) {
    TestRun t;
    t.questionnaire.title = c.title;
    t.questionnaire.encoding.own = TextEncoding::utf8;
    showTitleScreen(t.console, t.questionnaire);
    std::string expected = std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.shown;
    // The fill is counted in characters; size() would count ö twice and leave the row a cell
    // short.
    expected += std::string(80 - characterCount(expected), ' ');
    EXPECT_EQ(t.screen().rowCells(5), expected) << c.title;
  }
  std::string wide;
  for (int i = 0; i < 79; ++i) wide += "ж";
  // 79 characters start at column 1 and leave column 80 blank; the 82 of the longer title are cut
  // to 80 and fill the row.
  for (const std::string& title : {wide, wide + "жжж"}) {
    TestRun t;
    t.questionnaire.title = title;
    t.questionnaire.encoding.own = TextEncoding::utf8;
    showTitleScreen(t.console, t.questionnaire);
    std::string capitals;
    for (int i = 0; i < 79; ++i) capitals += "Ж";
    if (title.size() > wide.size()) capitals += "Ж";  // the 80th character; the rest is cut
    EXPECT_EQ(t.screen().rowCells(5), capitals + (title.size() > wide.size() ? "" : " ")) << title.size();
  }
}

}  // namespace
