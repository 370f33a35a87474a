#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The text screen as the program sees it: two pages of 25 rows by 80
// columns, each cell one character with a colour pair, the current
// colours, a cursor position per page and one cursor visibility. Rows and
// columns count from 1. This is pure state and rules; presenting it on a
// terminal is the Console's business.
inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScrollRows = 24;  // row 25 never scrolls
inline constexpr int kPages = 2;

struct Cell {
  // One character of cell text (see cell_text.h): it fills exactly one
  // cell; code 0 is the DOS code 0 and shows as a blank.
  char32_t ch = U' ';
  std::uint8_t foreground = 7;  // 0 to 15
  std::uint8_t background = 0;  // 0 to 7
  bool operator==(const Cell&) const = default;
};

struct Page {
  std::array<std::array<Cell, kColumns>, kRows> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;  // 81 means past the end of the row (pending wrap)

  const Cell& at(int row, int column) const { return cells.at(row - 1).at(column - 1); }
  Cell& at(int row, int column) { return cells.at(row - 1).at(column - 1); }
  // Row `row` as 80 code page 437 bytes, as the DOS screen held it; code 0
  // is shown as a blank, like an empty cell, and a character code page 437
  // lacks as `?`.
  std::string rowText(int row) const;
  // Row `row` as cell text, 80 characters; code 0 is shown as a blank.
  std::string rowCells(int row) const;
};

class ScreenModel {
 public:
  void setColours(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Moves the cursor of the page written to; columns outside 1..80 and
  // rows outside 1..25 are clamped.
  void position(int row, int column);
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  // Writes cell text at the cursor of the page written to, one character a
  // cell (one that does not fill a cell as `?`). After column 80 the cursor
  // waits past the row's end; the next character first moves to the next
  // row, scrolling rows 1 to 24 when that would leave row 24.
  void write(std::string_view text);
  void lineEnd();
  void clear();

  void setWritePage(int page);
  void setViewPage(int page);
  int writePage() const { return writePage_; }
  int viewPage() const { return viewPage_; }

  const Page& page(int index) const { return pages_.at(index); }
  const Page& visiblePage() const { return pages_.at(viewPage_); }
  const Page& activePage() const { return pages_.at(writePage_); }

 private:
  Page& active() { return pages_.at(writePage_); }
  void nextRow();

  std::array<Page, kPages> pages_{};
  int foreground_ = 7;
  int background_ = 0;
  bool cursorVisible_ = true;
  int writePage_ = 0;
  int viewPage_ = 0;
};
