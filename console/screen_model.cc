/*
 * Holds the cells, cursors and colours of the pages and applies the rules for writing, wrapping
 * and scrolling. Writing, moving and clearing act on the page chosen by setWritePage, while the
 * pages share the current colours. write and lineEnd both change rows through nextRow, so
 * scrolling follows one rule.
 */
#include "console/screen_model.h"

#include <algorithm>
#include <optional>

#include "console/cell_text.h"
#include "console/cp437.h"

std::string Page::rowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& cell : cells.at(row - 1)) {
    std::optional<std::uint8_t> byte = cell.ch == 0 ? ' ' : unicodeToCp437(cell.ch);
    text.push_back(static_cast<char>(byte.value_or('?')));
  }
  return text;
}

std::string Page::rowCells(int row) const {
  std::string text;
  for (const Cell& cell : cells.at(row - 1)) appendUtf8(text, cell.ch == 0 ? U' ' : cell.ch);
  return text;
}

// Colours out of range wrap by masking instead of being clamped: foreground 17 becomes 1,
// background 8 becomes 0.
void ScreenModel::setColours(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 7;
}

// Column 81 is clamped to 80, so a pending wrap arises only from write.
void ScreenModel::position(int row, int column) {
  active().cursorRow = std::clamp(row, 1, kRows);
  active().cursorColumn = std::clamp(column, 1, kColumns);
}

void ScreenModel::nextRow() {
  Page& p = active();
  p.cursorColumn = 1;
  if (p.cursorRow == kScrollRows) {
    // Rows 1 to 24 move up; the new row 24 is blank in the current colours.
    std::move(p.cells.begin() + 1, p.cells.begin() + kScrollRows, p.cells.begin());
    // The move leaves the old cells in row 24, so they must be overwritten here.
    p.cells[kScrollRows - 1].fill(Cell{' ', static_cast<std::uint8_t>(foreground_),
                                       static_cast<std::uint8_t>(background_)});
  } else if (p.cursorRow < kRows) {
    ++p.cursorRow;
  }
  // On row 25 the cursor stays on row 25: that row never scrolls.
}

void ScreenModel::write(std::string_view text) {
  forEachCharacter(text, [&](char32_t c) {
    Page& p = active();
    // Tested before the cell is stored, not after the column advances, so that a full row 24 can
    // stand without scrolling.
    if (p.cursorColumn > kColumns) nextRow();
    p.at(p.cursorRow, p.cursorColumn) = Cell{cellCharacter(c), static_cast<std::uint8_t>(foreground_),
                                             static_cast<std::uint8_t>(background_)};
    ++p.cursorColumn;
  });
}

// From a pending wrap this moves down one row, not two.
void ScreenModel::lineEnd() { nextRow(); }

void ScreenModel::clear() {
  Page& p = active();
  for (auto& row : p.cells)
    row.fill(Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
  p.cursorRow = 1;
  p.cursorColumn = 1;
}

// Clamping keeps the index valid for pages_.at, which would throw otherwise.
void ScreenModel::setWritePage(int page) { writePage_ = std::clamp(page, 0, kPages - 1); }
void ScreenModel::setViewPage(int page) { viewPage_ = std::clamp(page, 0, kPages - 1); }
