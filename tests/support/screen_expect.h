#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen_model.h"

// An expected screen built from the rows and columns a layout gives, to be
// compared with a page cell for cell, characters and colours.
class ExpectedScreen {
 public:
  // Starts from every cell a blank in these colours.
  ExpectedScreen(int foreground, int background);
  // Starts from a copy of `page` (for instance the frame as drawn).
  explicit ExpectedScreen(const Page& page) : page_(page) {}

  // Rows `first` to `last`, every cell `ch` in these colours.
  ExpectedScreen& fill(int first, int last, char ch, int foreground, int background);
  // `text` (code page 437 bytes) from (row, column), running on over the
  // next rows.
  ExpectedScreen& text(int row, int column, std::string_view text, int foreground, int background);
  // The same for cell text (UTF-8, one character a cell).
  ExpectedScreen& cells(int row, int column, std::string_view text, int foreground, int background);

  const Page& page() const { return page_; }

 private:
  Page page_{};
};

// Cell for cell comparison; a failure lists the differing cells.
::testing::AssertionResult sameCells(const Page& expected, const Page& actual);
// The same for rows `first` to `last` only.
::testing::AssertionResult sameRows(const Page& expected, const Page& actual, int first, int last);
