/*
 * Builds the page a test expects, cell by cell, and compares it with the actual one. An
 * ExpectedScreen starts as blanks in one colour pair; later calls overwrite cells and return the
 * object, so they can be chained and their order matters. Rows and columns count from 1.
 */
#include "tests/support/screen_expect.h"

#include <sstream>

#include "console/cell_text.h"
#include "console/cp437.h"

namespace {

// A code page 437 byte of an expected screen as the cell holds it.
char32_t cellOf(char byte) {
  auto b = static_cast<std::uint8_t>(byte);
  // Byte 0 stays code 0 instead of going through the code page table, so that a cell never
  // assigned can be expected.
  return b == 0 ? U'\0' : cp437ToUnicode(b);
}

}  // namespace

ExpectedScreen::ExpectedScreen(int foreground, int background) {
  fill(1, kRows, ' ', foreground, background);
}

ExpectedScreen& ExpectedScreen::fill(int first, int last, char ch, int foreground, int background) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= kColumns; ++column)
      page_.at(row, column) = Cell{cellOf(ch), static_cast<std::uint8_t>(foreground),
                                   static_cast<std::uint8_t>(background)};
  return *this;
}

ExpectedScreen& ExpectedScreen::text(int row, int column, std::string_view text, int foreground, int background) {
  // A position counted from 0 across the whole page lets text run on into the next row: starting
  // at column kColumns - 1 of row 3, the third character lands in column 1 of row 4.
  int offset = (row - 1) * kColumns + (column - 1);
  for (char c : text) {
    page_.at(offset / kColumns + 1, offset % kColumns + 1) =
        Cell{cellOf(c), static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
    ++offset;
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::cells(int row, int column, std::string_view text, int foreground, int background) {
  int offset = (row - 1) * kColumns + (column - 1);
  // Unlike text(), which maps single code page 437 bytes, this stores the decoded characters as
  // they are, one cell for each.
  forEachCharacter(text, [&](char32_t c) {
    page_.at(offset / kColumns + 1, offset % kColumns + 1) =
        Cell{c, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
    ++offset;
  });
  return *this;
}

::testing::AssertionResult sameRows(const Page& expected, const Page& actual, int first, int last) {
  std::ostringstream diffs;
  int count = 0;
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& e = expected.at(row, column);
      const Cell& a = actual.at(row, column);
      if (e == a) continue;
      // Only the first 12 differences are listed, but counting goes on so that the message gives
      // the full total. Characters are printed as numbers, which keeps blanks and code 0 apart.
      if (++count <= 12)
        diffs << "\n  row " << row << " column " << column << ": expected " << int(e.ch) << " " << int(e.foreground)
              << "/" << int(e.background) << ", got " << int(a.ch) << " " << int(a.foreground) << "/"
              << int(a.background);
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  std::ostringstream rows;
  for (int row = first; row <= last; ++row) {
    // Rows whose text agrees are left out here; their differences appear only in the cell list.
    if (expected.rowText(row) != actual.rowText(row))
      rows << "\n  row " << row << " expected |" << expected.rowText(row) << "|\n  row " << row << " actual   |"
           << actual.rowText(row) << "|";
  }
  return ::testing::AssertionFailure() << count << " cells differ:" << diffs.str() << rows.str();
}

::testing::AssertionResult sameCells(const Page& expected, const Page& actual) {
  return sameRows(expected, actual, 1, kRows);
}
