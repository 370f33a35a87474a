/*
 * Drives readChoiceNumber with scripted keys and compares the number returned, the cells drawn,
 * the cursor and the clock text. The frame, colours and prompt are set up first, because the entry
 * draws only its own cells and the clock. Keys and callbacks are queued before the call, and a
 * callback runs at its place among the keys, so it sees the screen as it stands before the next
 * key is read.
 */
#include "screens/choice_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_layout.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

// The entry as the questions use it: the prompt on row 21 in light grey on
// blue inside the frame, the digits from column 31.
void prepare(TestRun& t) {
  t.questionnaire.title = "Survey";
  paintBackdrop(t.console);
  drawInterviewFrame(t.console, t.questionnaire);
  t.console.setColours(7, 1);
  t.console.position(21, 5, false);
  t.console.write("Please enter your choice: ");
}

struct ChoiceEntry : ::testing::Test {
  void SetUp() override { prepare(t); }
  TestRun t;
};

TEST_F(ChoiceEntry, DigitsBackspaceAndReturn) {
  struct Case {
    std::vector<Key> keys;
    int number;
    std::string cells;  // columns 31 to 34 afterwards
  };
  auto typed = [](std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key::byte(static_cast<std::uint8_t>(c)));
    return keys;
  };
  // No digits and a typed 0 both return 0, so only the cells tell them apart. A third digit is
  // dropped, so 123 gives 12, and a digit typed after a backspace takes the freed place, so 4,
  // backspace, 7 gives 7.
  const Case cases[] = {
      {typed("\r"), 0, "    "},
      {typed("0\r"), 0, "0   "},
      {typed("00\r"), 0, "00  "},
      {typed("07\r"), 7, "07  "},
      {typed("99\r"), 99, "99  "},
      {typed("12\r"), 12, "12  "},
      {typed("123\r"), 12, "12  "},
      {typed("4\b7\r"), 7, "7   "},
      {typed("12\b\b\r"), 0, "    "},
      {typed("\b\b5\r"), 5, "5   "},
      {typed("a 5\x1b\t\r"), 5, "5   "},
      {{keys::kLeft, Key::byte('3'), keys::kRight, Key::ext('5'), keys::kReturn}, 3, "3   "},
  };
  for (const Case& c : cases) {
    TestRun run;
    prepare(run);
    for (const Key& key : c.keys) run.terminal.key(key);
    EXPECT_EQ(readChoiceNumber(run.console, run.clock, 21, 31), c.number);
    // Column 34 is past both digits but still gets written: removing the second digit writes three
    // blanks from column 32.
    EXPECT_EQ(cellsText(run.screen(), 21, 31, 34), c.cells);
    EXPECT_TRUE(hasColours(run.screen(), 21, 31, 34, 7, 1));
    EXPECT_FALSE(run.console.model().cursorVisible());
    EXPECT_TRUE(run.terminal.scriptDone());
  }
}

TEST_F(ChoiceEntry, ShowsTheCursorAfterTheLastDigit) {
  std::vector<std::pair<int, bool>> seen;  // cursor column, visible
  auto look = [&] {
    seen.emplace_back(t.screen().cursorColumn, t.console.model().cursorVisible());
    EXPECT_EQ(t.screen().cursorRow, 21);
  };
  // One look before each key: the cursor must stand at 31 plus the digits shown, so 33 after two
  // digits.
  t.terminal.then(look).type("1").then(look).type("2").then(look).type("\b").then(look).type("\b").then(look).type(
      "\r");
  readChoiceNumber(t.console, t.clock, 21, 31);
  std::vector<std::pair<int, bool>> expected = {{31, true}, {32, true}, {33, true}, {32, true}, {31, true}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ChoiceEntry, WritesTheClockOnlyWhenADigitIsTakenOrRemoved) {
  struct Case {
    std::string keys;
    std::vector<bool> writes;  // per key: does it bring the clock up to date
  };
  const Case cases[] = {
      {"4\r", {true, false}},
      {"a4x\b\b7\r", {false, true, false, true, false, true, false}},
      {"123\r", {true, true, false, false}},
      {"12\b\b\b\r", {true, true, true, true, false, false}},
      {" \x1b\r", {false, false, false}},
  };
  for (const Case& c : cases) {
    TestRun run;
    prepare(run);
    std::vector<std::string> shown;
    // Before key i is read, note the clock text, then set the clock to 10:0i. If key i writes the
    // clock, the next note shows 10:0i; otherwise it repeats the old text. The index is captured
    // by value because the callback runs after the loop has moved on.
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      run.terminal.then([&run, &shown, i] {
        shown.push_back(cellsText(run.screen(), 24, 2, 6));
        run.clock.set(TimeOfDay{10, static_cast<int>(i)});
      });
      run.terminal.type(c.keys.substr(i, 1));
    }
    readChoiceNumber(run.console, run.clock, 21, 31);
    shown.push_back(cellsText(run.screen(), 24, 2, 6));
    // The clock is written at the start, then after each key that writes it.
    std::vector<std::string> expected = {"09:41"};
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // A single minute digit covers up to ten keys; the longest case has seven.
      std::string minute = std::string("10:0") + static_cast<char>('0' + i);
      expected.push_back(c.writes[i] ? minute : expected.back());
    }
    EXPECT_EQ(shown, expected) << c.keys;
  }
}

TEST_F(ChoiceEntry, ASecondCallStartsWithBlankCells) {
  t.terminal.type("12\r");
  readChoiceNumber(t.console, t.clock, 21, 31);
  Page before = t.screen();
  std::string cellsAtStart;
  // The callback runs before RETURN is read, when the 12 left by the first call must already be
  // blanked.
  t.terminal.then([&] { cellsAtStart = cellsText(t.screen(), 21, 31, 32); }).type("\r");
  int entered = readChoiceNumber(t.console, t.clock, 21, 31);
  EXPECT_EQ(cellsAtStart, "  ");
  EXPECT_EQ(entered, 0);
  // Nothing else on the screen changed.
  ExpectedScreen expected(before);
  expected.text(21, 31, "  ", 7, 1);
  EXPECT_TRUE(sameCells(expected.page(), t.screen()));
}

}  // namespace
