#include "console/screen_painter.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

// Cells hold characters; these pages are written as code page 437 bytes.
char32_t cellOf(char byte) {
  auto b = static_cast<std::uint8_t>(byte);
  return b == 0 ? U'\0' : cp437ToUnicode(b);
}

// xterm-256color's setaf, which needs the 16-colour branch.
constexpr const char* kSetaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";

Page pageOf(std::uint8_t ch, int foreground, int background) {
  Page page;
  for (auto& row : page.cells)
    for (Cell& cell : row) cell = Cell{ch, std::uint8_t(foreground), std::uint8_t(background)};
  return page;
}

void put(Page& page, int row, int column, std::string_view text, int foreground = 7, int background = 0) {
  for (char c : text) page.at(row, column++) = Cell{cellOf(c), std::uint8_t(foreground), std::uint8_t(background)};
}

std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct PainterTest : ::testing::Test {
  TerminalStrings strings = TerminalStrings::ansi();
  GlyphEncoder glyphs{true};
  ScreenPainter painter{strings, glyphs};
  Page blank = pageOf(' ', 7, 0);

  // A painter that has already shown `page` with the cursor hidden.
  void shown(const Page& page) {
    painter.takeOver();
    painter.paint(page, false);
  }
};

TEST_F(PainterTest, DosColoursSwapBitsZeroAndTwo) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(ScreenPainter::ansiColour(dos), expected[dos]) << dos;
}

TEST_F(PainterTest, TakeOverPaintsEveryCell) {
  std::string out = painter.takeOver();
  EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos);
  out = painter.paint(pageOf('x', 7, 0), false);
  EXPECT_EQ(count(out, "x"), 2000u);
  EXPECT_EQ(count(out, "\x1b[37m"), 1u);  // colours sent once, not per cell
  EXPECT_EQ(count(out, "\x1b[40m"), 1u);
  EXPECT_EQ(count(out, "\x1b[?25l"), 1u);
}

TEST_F(PainterTest, OnlyChangedCellsAreSent) {
  shown(blank);
  EXPECT_EQ(painter.paint(blank, false), "");
  Page page = blank;
  put(page, 5, 10, "XY");
  EXPECT_EQ(painter.paint(page, false), "\x1b[5;10HXY");
  put(page, 5, 80, "a");
  put(page, 6, 1, "b");
  // after column 80 the cursor is placed again
  EXPECT_EQ(painter.paint(page, false), "\x1b[5;80Ha\x1b[6;1Hb");
}

TEST_F(PainterTest, ColoursOnAnEightColourTerminal) {
  shown(blank);
  Page page = blank;
  put(page, 1, 1, "B", 1, 7);    // blue on light grey
  put(page, 1, 2, "W", 15, 1);   // white (bright) on blue: bold
  put(page, 1, 3, "g", 7, 1);    // light grey: bold off needs sgr0
  EXPECT_EQ(painter.paint(page, false), "\x1b[1;1H\x1b[34m\x1b[47mB\x1b[1m\x1b[37m\x1b[44mW\x1b[m\x1b[37m\x1b[44mg");
}

TEST_F(PainterTest, BrightColoursOnASixteenColourTerminal) {
  strings.setafFormat = kSetaf256;
  strings.colours = 256;
  shown(blank);
  Page page = blank;
  put(page, 2, 1, "Y", 14, 4);  // yellow on red
  put(page, 2, 2, "r", 4, 4);
  EXPECT_EQ(painter.paint(page, false), "\x1b[2;1H\x1b[93m\x1b[41mY\x1b[31mr");
}

TEST_F(PainterTest, CellBytesNeverBecomeControlCharacters) {
  shown(blank);
  Page page = blank;
  put(page, 1, 1, std::string("\x1b[2J\x07\r\n\x00|", 9));
  EXPECT_EQ(painter.paint(page, false), "\x1b[1;1H←[2J•♪◙ |");
}

TEST_F(PainterTest, NoticeBytesNeverBecomeControlCharacters) {
  EXPECT_EQ(painter.notice(std::string("a\x1b[2J\x00", 6), 20), "\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[1;1Ha←[2J ");
}

TEST_F(PainterTest, LineDrawingSetWithoutUtf8) {
  GlyphEncoder vt100(false, "aaqqxx");
  strings.acsc = "aaqqxx";
  strings.smacs = "\x0e";
  strings.rmacs = "\x0f";
  ScreenPainter acs(strings, vt100);
  acs.takeOver();
  acs.paint(blank, false);
  Page page = blank;
  put(page, 3, 1, "\xB3\xC4\xC4x\xB4");  // │──x┤; this acsc has no ┤, so + stands in
  EXPECT_EQ(acs.paint(page, false), "\x1b[3;1H\x0exqq\x0fx+");
  EXPECT_EQ(acs.release().substr(0, 1), "\x0f");
}

TEST_F(PainterTest, Cursor) {
  shown(blank);
  Page page = blank;
  page.cursorRow = 3;
  page.cursorColumn = 81;  // past the row's end: shown on column 80
  EXPECT_EQ(painter.paint(page, true), "\x1b[3;80H\x1b[?25h");
  EXPECT_EQ(painter.paint(page, true), "");
  EXPECT_EQ(painter.paint(page, false), "\x1b[?25l");
  // A take-over (after a stop, say) states the cursor afresh.
  painter.takeOver();
  EXPECT_EQ(count(painter.paint(page, false), "\x1b[?25l"), 1u);
}

TEST_F(PainterTest, ReleaseLeavesTheCursorBelowTheLastRowShown) {
  const struct {
    const char* name;
    int row;      // row given text or colour, 0 for none
    int background;
    const char* expected;
  } cases[] = {
      {"nothing shown", 0, 0, "\x1b[m\x1b[1;1H\x1b[?25h"},
      {"text on row 3", 3, 0, "\x1b[m\x1b[4;1H\x1b[?25h"},
      {"a blue blank row 24 shows no text", 24, 1, "\x1b[m\x1b[1;1H\x1b[?25h"},
      {"text on row 25", 25, 0, "\x1b[m\x1b[25;1H\n\x1b[?25h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = blank;
    if (c.row > 0) put(page, c.row, 1, c.background == 0 ? "x" : " ", 7, c.background);
    ScreenPainter fresh(strings, glyphs);
    fresh.takeOver();
    fresh.paint(page, false);
    EXPECT_EQ(fresh.release(), c.expected);
  }
}

TEST_F(PainterTest, NoticeThenFullRepaint) {
  shown(blank);
  std::string out = painter.notice("Please enlarge the window to at least 80 x 25", 20);
  EXPECT_NE(out.find("\x1b[H\x1b[2J\x1b[1;1HPlease enlarge the\x1b[2;1Hwindow to at least\x1b[3;1H80 x 25"),
            std::string::npos);
  EXPECT_EQ(painter.release(), "\x1b[m\x1b[4;1H\x1b[?25h");
  EXPECT_EQ(count(painter.paint(pageOf('z', 7, 0), false), "z"), 2000u);
}

// At 24 rows the page's rows 1 to 24 are painted and row 25 never is; the
// window's last row then decides where the cursor is left.
TEST_F(PainterTest, TwentyFourRowWindowPaintsRowsOneToTwentyFour) {
  painter.setWindow(24, 80);
  painter.takeOver();
  Page page = pageOf('x', 7, 0);
  put(page, 25, 1, "ROW25");
  std::string out = painter.paint(page, false);
  EXPECT_EQ(count(out, "x"), 24u * 80u);
  EXPECT_EQ(out.find("ROW25"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[25;"), std::string::npos);
  // Text on row 24: the line end below it makes room for the shell.
  EXPECT_EQ(painter.release(), "\x1b[m\x1b[24;1H\n\x1b[?25h");
  // A cursor on row 25 stays inside the window.
  page.cursorRow = 25;
  page.cursorColumn = 1;
  EXPECT_EQ(painter.paint(page, true), "\x1b[24;1H\x1b[?25h");
  // At 25 rows and more, row 25 is painted again, all of it anew.
  painter.setWindow(30, 100);
  out = painter.paint(page, false);
  EXPECT_NE(out.find("ROW25"), std::string::npos);
  EXPECT_EQ(count(out, "x"), 24u * 80u + 75u);
}

// A terminal whose automatic margins cannot be turned off scrolls when its
// bottom-right cell is written: that cell goes in through an inserted
// blank, or stays blank where the terminal cannot insert.
TEST_F(PainterTest, BottomRightCellNeverScrolls) {
  Page page = pageOf(' ', 7, 0);
  put(page, 24, 77, "wxyz");
  put(page, 23, 80, "q");
  struct Case {
    const char* name;
    std::string insert;
    int rows, columns;
    std::string expected;
  };
  const Case cases[] = {
      {"insert", "\x1b[@", 24, 80, "\x1b[24;77Hwxz\x1b[24;79H\x1b[@y"},
      {"no insert", "", 24, 80, "\x1b[24;77Hwxy"},
      {"wider window", "\x1b[@", 24, 81, "\x1b[24;77Hwxyz"},
      {"row 24 is not the last", "\x1b[@", 25, 80, "\x1b[24;77Hwxyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalStrings ansi = TerminalStrings::ansi();
    ansi.lastCellScrolls = true;
    ansi.insertCharacter = c.insert;
    ScreenPainter fresh(ansi, glyphs);
    fresh.setWindow(c.rows, c.columns);
    fresh.takeOver();
    fresh.paint(blank, false);
    std::string out = fresh.paint(page, false);
    EXPECT_EQ(out.substr(out.find("\x1b[24;")), c.expected);
    EXPECT_NE(out.find("\x1b[23;80Hq"), std::string::npos);  // other rows' last cells as ever
  }
}

// The notice keeps to the window's rows.
TEST_F(PainterTest, NoticeStopsAtTheWindowsLastRow) {
  painter.setWindow(2, 20);
  std::string out = painter.notice("Window 20 x 2, needs at least 80 x 24 characters: please enlarge it.", 20);
  EXPECT_NE(out.find("\x1b[1;1HWindow 20 x 2, needs\x1b[2;1Hat least 80 x 24"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[3;1H"), std::string::npos) << out;
}

}  // namespace
