#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen_model.h"
#include "console/terminal_strings.h"

// Works out the bytes that make a terminal show a page at its top left.
// It remembers what it has painted, so each update sends only the cells
// that changed, and what the terminal's colours, character set and cursor
// are, so it sends no control string twice. The caller writes each result
// in one go.
//
// Colours: DOS colour n is ANSI colour n with bits 0 and 2 swapped (DOS 1
// is blue, ANSI 1 is red). A bright foreground (8 to 15) is ANSI 8 to 15
// on a terminal with 16 colours or more, otherwise the base colour in bold.
class ScreenPainter {
 public:
  ScreenPainter(const TerminalStrings& strings, const GlyphEncoder& glyphs);

  // Clears the terminal and sets it up for painting; after it, nothing is
  // known to be on the screen, so the next paint draws every cell.
  std::string takeOver();

  // The size of the terminal's window (80 x 25 until told otherwise). Only
  // the page's rows that fit are painted: at 24 rows, rows 1 to 24 (row 25
  // holds nothing but the colour of a clear). A change of size forgets what
  // is on the screen.
  void setWindow(int rows, int columns);

  // Shows `page` and the cursor: only what differs from the last paint, in
  // the rows that fit the window. Never writes the window's bottom-right
  // cell in a way that scrolls the terminal.
  std::string paint(const Page& page, bool cursorVisible);

  // Clears the terminal and shows `text` (code page 437, each byte as its
  // glyph) at the top left instead of the page, broken into rows of at
  // most `width` characters (the window's width when that is less, or
  // when `width` is 0) and no further than the window's rows, with the
  // cursor hidden (the window is too small for the page).
  std::string notice(std::string_view text, int width);

  // Leaves the last page standing for whatever runs next on the terminal:
  // the cursor on the row below the last row that shows anything (after a
  // line end when that is the last row painted), colours and character set
  // reset, the cursor shown. Changes nothing in the painter.
  std::string release() const;

  // ANSI number of DOS colour `dos` (0 to 15).
  static int ansiColour(int dos);

 private:
  int paintedRows() const;
  bool lastCellScrolls(int row) const;
  void writeCell(int row, int column, const Cell& cell);
  void writeLastTwoCells(int row, const Page& page);
  void moveTo(int row, int column);
  void setColours(int foreground, int background);
  bool usesLineDrawing() const;
  void setLineDrawing(bool on);
  void resetAttributes();
  void showCursor(bool visible);

  const TerminalStrings& strings_;
  const GlyphEncoder& glyphs_;
  std::string out_;
  std::optional<Page> shown_;       // what the terminal shows, when known
  int lastRow_ = 0;                 // the last row that shows anything
  int windowRows_ = kRows, windowColumns_ = kColumns;
  int row_ = 0, column_ = 0;        // terminal cursor; 0 when not known
  int foreground_ = -1, background_ = -1;  // ANSI numbers; -1 when not known
  bool bold_ = false;
  std::optional<bool> lineDrawing_;
  std::optional<bool> cursorVisible_;
};
