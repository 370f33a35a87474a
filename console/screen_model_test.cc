/*
 * Drives a ScreenModel directly, with no console or terminal, and reads the result back through
 * the row texts, the cells and the cursor fields. Rows and columns given to position and at count
 * from 1, but substr on a row's text counts from 0, so column 5 is offset 4. Every test makes its
 * own ScreenModel, which starts with blank cells in colours 7 on 0.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(ScreenModel, WritesInCurrentColoursAndKeepsEarlierCells) {
  ScreenModel screen;
  screen.setColours(1, 7);
  screen.position(2, 5);
  screen.write("ab");
  screen.setColours(15, 4);
  screen.write("c");
  const Page& p = screen.activePage();
  EXPECT_EQ(p.rowText(2).substr(4, 3), "abc");
  EXPECT_EQ(p.at(2, 5), (Cell{'a', 1, 7}));
  EXPECT_EQ(p.at(2, 7), (Cell{'c', 15, 4}));
  EXPECT_EQ(p.at(2, 8), (Cell{' ', 7, 0}));  // untouched start-up cell
}

TEST(ScreenModel, WrapIsPendingAfterColumn80) {
  ScreenModel screen;
  // On row 24 a wrap that came too early would show at once, because leaving that row scrolls the
  // x cells up to row 23.
  screen.position(24, 1);
  screen.write(std::string(80, 'x'));
  // The row is full, nothing scrolled, the cursor waits past the end.
  EXPECT_EQ(screen.activePage().rowText(24), std::string(80, 'x'));
  EXPECT_EQ(screen.activePage().cursorRow, 24);
  EXPECT_EQ(screen.activePage().cursorColumn, 81);
  EXPECT_EQ(screen.activePage().rowText(23), blanks(80));

  // Only the next character moves on (and here scrolls rows 1 to 24).
  screen.write("y");
  EXPECT_EQ(screen.activePage().rowText(23), std::string(80, 'x'));
  EXPECT_EQ(screen.activePage().rowText(24), "y" + blanks(79));
}

TEST(ScreenModel, TextPastColumn80ContinuesOnTheNextRow) {
  ScreenModel screen;
  // Columns 75 to 80 take six of the ten digits; the digit 6 is the first to find the cursor past
  // the end and moves to row 3.
  screen.position(2, 75);
  screen.write("0123456789");
  EXPECT_EQ(screen.activePage().rowText(2).substr(74), "012345");
  EXPECT_EQ(screen.activePage().rowText(3).substr(0, 4), "6789");
}

TEST(ScreenModel, ScrollMovesRows1To24AndLeavesRow25) {
  ScreenModel screen;
  screen.setColours(7, 1);
  screen.clear();
  screen.position(1, 1);
  screen.write("first");
  screen.position(25, 1);
  screen.write("status");
  // The cursor has to come back from row 25, since a lineEnd there scrolls nothing.
  screen.position(24, 1);
  screen.write("last");
  // Changed just before the scroll, so that the new row can be told from the 7 on 1 of the cleared
  // page.
  screen.setColours(2, 3);
  screen.lineEnd();  // leaves row 24: scroll
  const Page& p = screen.activePage();
  EXPECT_EQ(p.rowText(1).substr(0, 5), blanks(5));  // "first" scrolled away
  EXPECT_EQ(p.rowText(23).substr(0, 4), "last");
  EXPECT_EQ(p.rowText(24), blanks(80));
  EXPECT_EQ(p.at(24, 1), (Cell{' ', 2, 3}));  // new row in the current colours
  EXPECT_EQ(p.rowText(25).substr(0, 6), "status");
  EXPECT_EQ(p.cursorRow, 24);
  EXPECT_EQ(p.cursorColumn, 1);
}

TEST(ScreenModel, LineEndWithinTheScreenMovesDown) {
  ScreenModel screen;
  screen.position(5, 40);
  screen.lineEnd();
  EXPECT_EQ(screen.activePage().cursorRow, 6);
  EXPECT_EQ(screen.activePage().cursorColumn, 1);
}

TEST(ScreenModel, ClearFillsTheWholeScreenInTheCurrentColours) {
  ScreenModel screen;
  screen.position(10, 10);
  screen.write("x");
  screen.setColours(1, 7);
  screen.clear();
  const Page& p = screen.activePage();
  // The loop includes row 25: scrolling spares that row, but clear does not.
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) ASSERT_EQ(p.at(row, column), (Cell{' ', 1, 7}));
  EXPECT_EQ(p.cursorRow, 1);
  EXPECT_EQ(p.cursorColumn, 1);
}

TEST(ScreenModel, PagesKeepTheirOwnCellsAndCursor) {
  ScreenModel screen;
  screen.position(8, 12);
  screen.write("question");
  screen.setWritePage(1);
  EXPECT_EQ(screen.viewPage(), 0);  // written to, not on view
  // Must leave page 0 alone: "question" and its cursor, at column 12 + 8 = 20, are checked after
  // switching back.
  screen.clear();
  screen.position(3, 3);
  screen.write("hint");
  screen.setViewPage(1);
  EXPECT_EQ(screen.visiblePage().rowText(3).substr(2, 4), "hint");
  screen.setWritePage(0);
  screen.setViewPage(0);
  EXPECT_EQ(screen.visiblePage().rowText(8).substr(11, 8), "question");
  EXPECT_EQ(screen.activePage().cursorRow, 8);
  EXPECT_EQ(screen.activePage().cursorColumn, 20);
}

TEST(ScreenModel, CodeZeroShowsAsAnEmptyCell) {
  ScreenModel screen;
  screen.position(1, 1);
  // The length is passed because a plain literal would end at the zero byte and leave only "a".
  // The cell keeps code 0; only the row text turns it into a blank.
  screen.write(std::string("a\0b", 3));
  EXPECT_EQ(screen.activePage().at(1, 2).ch, 0);
  EXPECT_EQ(screen.activePage().rowText(1).substr(0, 3), "a b");
}
