#include "console/screen_painter.h"

#include <algorithm>

#include "console/unicode_glyphs.h"

namespace {

// Only characters count: a screen cleared in blue would otherwise make
// every row count, and the line end after row 25 would scroll row 1 away.
bool showsSomething(const Cell& cell) { return cell.ch != 0 && cell.ch != U' ' && cell.ch != U'\u00A0'; }

int lastRowShown(const Page& page, int rows) {
  for (int row = rows; row >= 1; --row)
    for (int column = 1; column <= kColumns; ++column)
      if (showsSomething(page.at(row, column))) return row;
  return 0;
}

}  // namespace

ScreenPainter::ScreenPainter(const TerminalStrings& strings, const GlyphEncoder& glyphs)
    : strings_(strings), glyphs_(glyphs) {}

int ScreenPainter::ansiColour(int dos) {
  int base = dos & 7;
  return (dos & 8) | ((base & 1) << 2) | (base & 2) | ((base & 4) >> 2);
}

std::string ScreenPainter::takeOver() {
  out_.clear();
  if (usesLineDrawing()) out_ += strings_.enacs;
  out_ += strings_.rmam;
  resetAttributes();
  out_ += strings_.clear;
  shown_.reset();
  row_ = column_ = 0;
  cursorVisible_.reset();  // after a stop the shell had the cursor shown
  return std::move(out_);
}

void ScreenPainter::resetAttributes() {
  out_ += strings_.sgr0;
  foreground_ = background_ = -1;
  bold_ = false;
  lineDrawing_.reset();  // some sgr0 strings also leave the line-drawing set
}

void ScreenPainter::moveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  out_ += strings_.cup(row, column);
  row_ = row;
  column_ = column;
}

void ScreenPainter::setColours(int foreground, int background) {
  int fg = ansiColour(foreground);
  int bg = ansiColour(background & 7);
  bool wantBold = false;
  if (strings_.colours < 16 && (fg & 8) != 0) {
    wantBold = !strings_.bold.empty();
    fg &= 7;
  }
  if (bold_ && !wantBold) resetAttributes();  // bold has no off switch of its own
  if (wantBold && !bold_) {
    out_ += strings_.bold;
    bold_ = true;
  }
  if (strings_.colours < 8) return;
  if (fg != foreground_) out_ += strings_.setaf(fg);
  if (bg != background_) out_ += strings_.setab(bg);
  foreground_ = fg;
  background_ = bg;
}

bool ScreenPainter::usesLineDrawing() const { return !glyphs_.utf8() && !strings_.acsc.empty(); }

void ScreenPainter::setLineDrawing(bool on) {
  if (lineDrawing_ == on) return;
  if (on) {
    out_ += strings_.smacs;
  } else if (lineDrawing_.has_value() || usesLineDrawing()) {
    out_ += strings_.rmacs;
  }
  lineDrawing_ = on;
}

void ScreenPainter::showCursor(bool visible) {
  if (cursorVisible_ == visible) return;
  out_ += visible ? strings_.cnorm : strings_.civis;
  cursorVisible_ = visible;
}

void ScreenPainter::setWindow(int rows, int columns) {
  if (rows == windowRows_ && columns == windowColumns_) return;
  windowRows_ = rows;
  windowColumns_ = columns;
  shown_.reset();  // what the old window showed is not what this one shows
}

int ScreenPainter::paintedRows() const { return std::min(kRows, windowRows_); }

bool ScreenPainter::lastCellScrolls(int row) const {
  return strings_.lastCellScrolls && row == windowRows_ && windowColumns_ == kColumns;
}

void ScreenPainter::writeCell(int row, int column, const Cell& cell) {
  moveTo(row, column);
  setColours(cell.foreground, cell.background);
  GlyphEncoder::Glyph glyph = cellGlyph(glyphs_, cell.ch);
  setLineDrawing(glyph.lineDrawing);
  out_ += glyph.text;
  // Past the last column the terminal's cursor is its own business
  // (pending wrap or not): place it afresh.
  column_ = column < kColumns ? column + 1 : 0;
  if (column_ == 0) row_ = 0;
}

// The bottom-right cell of a terminal whose automatic margins cannot be
// turned off: written in column 79 and pushed into column 80 by an
// inserted blank, so the cursor never reaches the end of the screen. A
// terminal that cannot insert keeps that one cell blank.
void ScreenPainter::writeLastTwoCells(int row, const Page& page) {
  if (strings_.insertCharacter.empty()) {
    writeCell(row, kColumns - 1, page.at(row, kColumns - 1));
    return;
  }
  writeCell(row, kColumns - 1, page.at(row, kColumns));
  moveTo(row, kColumns - 1);
  out_ += strings_.insertCharacter;
  writeCell(row, kColumns - 1, page.at(row, kColumns - 1));
}

std::string ScreenPainter::paint(const Page& page, bool cursorVisible) {
  out_.clear();
  if (!cursorVisible) showCursor(false);
  const int rows = paintedRows();
  auto changed = [&](int row, int column) { return !shown_ || !(shown_->at(row, column) == page.at(row, column)); };
  for (int row = 1; row <= rows; ++row) {
    bool guarded = lastCellScrolls(row);
    int last = guarded ? kColumns - 2 : kColumns;
    for (int column = 1; column <= last; ++column)
      if (changed(row, column)) writeCell(row, column, page.at(row, column));
    if (guarded && (changed(row, kColumns - 1) || changed(row, kColumns))) writeLastTwoCells(row, page);
  }
  shown_ = page;
  lastRow_ = lastRowShown(page, rows);
  if (cursorVisible) {
    moveTo(std::min(page.cursorRow, rows), page.cursorColumn > kColumns ? kColumns : page.cursorColumn);
    showCursor(true);
  }
  return std::move(out_);
}

std::string ScreenPainter::notice(std::string_view text, int width) {
  out_.clear();
  showCursor(false);
  resetAttributes();
  setLineDrawing(false);
  out_ += strings_.clear;
  // Broken between words to the window's width, one row each, as far as
  // the window's rows go; a last row that would scroll keeps off its last
  // cell.
  int row = 0;
  if (width <= 0 || width > windowColumns_) width = windowColumns_;
  while (!text.empty() && row < windowRows_) {
    int room = width;
    if (room > 0 && strings_.lastCellScrolls && row + 1 == windowRows_ && --room == 0) break;
    std::size_t take = text.size();
    if (room > 0 && take > static_cast<std::size_t>(room)) {
      std::size_t blank = text.rfind(' ', static_cast<std::size_t>(room));
      take = blank == std::string_view::npos || blank == 0 ? static_cast<std::size_t>(room) : blank;
    }
    out_ += strings_.cup(++row, 1);
    out_ += glyphs_.plainText(text.substr(0, take));  // glyphs, never control bytes
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  shown_.reset();
  lastRow_ = row;
  row_ = column_ = 0;
  return std::move(out_);
}

std::string ScreenPainter::release() const {
  std::string out;
  if (usesLineDrawing()) out += strings_.rmacs;
  out += strings_.sgr0;
  const int bottom = paintedRows();
  if (lastRow_ < bottom) {
    out += strings_.cup(lastRow_ + 1, 1);
  } else {
    out += strings_.cup(bottom, 1);
    out += '\n';
  }
  out += strings_.smam;
  out += strings_.cnorm;
  return out;
}
