/*
 * Checks the number formatting and reading functions against tables of inputs and exact results;
 * for the texts, blanks count as much as digits. Each failure message carries the input, which
 * tells the rows of a table apart. roundHalfEven and formatPattern treat halves differently, and
 * their tables pin that down: 24.5 rounds to 24, while 12.5 is formatted as 13.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, RoundHalfEven) {
  // Halves above even and odd numbers are both needed: always rounding down would still pass 2.5
  // -> 2 but fail 3.5 -> 4.
  struct Case { double value; long long expected; };
  for (const Case& c : {Case{2.5, 2}, {3.5, 4}, {24.5, 24}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {2.4, 2}, {2.6, 3},
                        {29.5, 30}, {30.0, 30}})
    EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(NumberText, GeneralAndDecimalText) {
  // Trailing zeros are stripped only back to the point: 10 is first printed as 10.000000 and keeps
  // its own 0, and 0 ends as "0", not as an empty text.
  struct Case { double value; const char* general; const char* decimal; };
  for (const Case& c : {Case{4, " 4 ", "4"}, {3.5, " 3.5 ", "3.5"}, {1, " 1 ", "1"}, {0, " 0 ", "0"},
                        {0.25, " 0.25 ", ".25"}, {10, " 10 ", "10"}, {9.75, " 9.75 ", "9.75"},
                        {-3, "-3 ", "-3"}, {100, " 100 ", "100"}}) {
    EXPECT_EQ(generalNumberText(c.value), c.general) << c.value;
    EXPECT_EQ(decimalText(c.value), c.decimal) << c.value;
  }
}

TEST(NumberText, PatternFormatting) {
  struct Case { const char* pattern; double value; const char* expected; };
  // 9.95 carries through both nines to 10.0, which still fits two places, while 1000 needs four
  // places where ### gives three and so gets the %. A sign takes a place too: -2.25 fills ## with
  // "-2".
  for (const Case& c : {
           Case{"##) ", 7, " 7) "},
           {"##) ", 12, "12) "},
           {" ###", 0, "   0"},
           {" ###", 245, " 245"},
           {" ###", 1000, " %1000"},
           {" ###%", 33.33333, "  33%"},
           {" ###%", 12.5, "  13%"},
           {" ###%", 100, " 100%"},
           {" ###   count", 4, "   4   count"},
           {"  ##.# average", 6, "   6.0 average"},
           {"  ##.# average", 6.25, "   6.3 average"},
           {"  ##.# average", 10, "  10.0 average"},
           {"  ##.# average", 0.5, "   0.5 average"},
           {"  ##.# average", 2, "   2.0 average"},
           {"  ##.# average", 123.45, "  %123.5 average"},
           {"##) ", 100, "%100) "},
           // Exact at any size: no digit appears from nowhere.
           {"  ##.# average", 50000000, "  %50000000.0 average"},
           {"  ##.# average", 100000000, "  %100000000.0 average"},
           {" ###", 123456789012345, " %123456789012345"},
           {"  ##.# average", 99999999.95, "  %100000000.0 average"},
           // A half as the value reads, although held a hair below it.
           {"  ##.# average", 6.35, "   6.4 average"},
           {"  ##.# average", 9.95, "  10.0 average"},
           {" ##.##", 2.675, "  2.68"},
           {"  ##.# average", 6.34999, "   6.3 average"},
           {"  ##.# average", -0.04, "   0.0 average"},
           {"  ##.# average", -2.25, "  -2.3 average"},
       })
    EXPECT_EQ(formatPattern(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(NumberText, ReadNumber) {
  // Blanks are skipped even between digits, so "1 2" is 12. The second point ends "1.2.3" at 1.2,
  // and a sign without a digit gives 0.
  struct Case { const char* text; double expected; };
  for (const Case& c : {Case{"05", 5}, {"5]", 5}, {" 5", 5}, {"12", 12}, {".5", 0.5}, {".7", 0.7}, {"-3", -3},
                        {"+4", 4}, {"Ma", 0}, {"", 0}, {"7.25", 7.25}, {"\"by bus\"", 0}, {"1.2.3", 1.2},
                        {"-", 0}, {"12abc", 12}, {"1 2", 12}})
    EXPECT_DOUBLE_EQ(readNumber(c.text), c.expected) << c.text;
}
