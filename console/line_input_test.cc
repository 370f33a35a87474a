/*
 * Feeds scripted keys to readLine through a TestRun and checks the returned text, the cells on the
 * screen and where the cursor stands. The keys are queued before the call, because readLine keeps
 * waiting for keys until it gets RETURN, so every script ends with "\r". Steps placed between keys
 * with then() look at the screen while the line is still being typed.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_encoding.h"
#include "tests/support/screen_expect.h"
#include "tests/support/test_run.h"

namespace {

TEST(LineInput, EchoEditAndReturn) {
  struct Case {
    const char* name;
    std::string keys;
    std::size_t maxLength;
    std::string line;
  };
  // With room for 4, "abcd\b" leaves 3 characters, x fills the fourth place and y is dropped
  // without ending the line. The control character case splits its literal after \x7f, since the
  // hex escape would otherwise take in the b.
  const Case cases[] = {
      {"plain", "blue sky\r", 60, "blue sky"},
      {"empty", "\r", 60, ""},
      {"backspace", "ab\bc\r", 60, "ac"},
      {"backspace on empty", "\b\bz\r", 60, "z"},
      {"control characters", "a\x01\x1a\t\n\x1b\x7f" "b\r", 60, "ab"},
      {"code page 437 bytes", "\x82\xE1\xFF\r", 60, "\x82\xE1\xFF"},
      {"at most maxLength", "abcdef\r", 4, "abcd"},
      {"room again after backspace", "abcd\bxy\r", 4, "abcx"},
  };
  for (const Case& c : cases) {
    TestRun t;
    t.console.setColours(7, 1);
    t.console.clearScreen();
    t.console.position(22, 21, false);
    t.terminal.type(c.keys);
    // The keys are code page 437 bytes; the line is their cell text.
    EXPECT_EQ(readLine(t.console, c.maxLength), decodeText(c.line, TextEncoding::cp437)) << c.name;
    ExpectedScreen expected(7, 1);
    expected.text(22, 21, c.line, 7, 1);
    EXPECT_TRUE(sameCells(expected.page(), t.screen())) << c.name;
    EXPECT_EQ(t.screen().cursorRow, 23) << c.name;
    EXPECT_EQ(t.screen().cursorColumn, 1) << c.name;
  }
}

TEST(LineInput, ExtendedKeysAreNotTaken) {
  TestRun t;
  t.console.clearScreen();
  // The scan bytes here are also the letters K, M and b, so taking them for text would give
  // "KaMb".
  t.terminal.key(keys::kLeft).type("a").key(keys::kRight).key(Key::ext('b')).type("\r");
  EXPECT_EQ(readLine(t.console, 10), "a");
}

TEST(LineInput, CursorShownAfterTheLastCharacter) {
  TestRun t;
  t.console.clearScreen();
  t.console.position(5, 10, false);
  std::vector<std::pair<int, int>> cursor;
  auto look = [&] {
    EXPECT_TRUE(t.console.model().cursorVisible());
    cursor.emplace_back(t.screen().cursorRow, t.screen().cursorColumn);
  };
  t.terminal.then(look).type("ab").then(look).type("\b").then(look).type("\r");
  readLine(t.console, 10);
  EXPECT_EQ(cursor, (std::vector<std::pair<int, int>>{{5, 10}, {5, 12}, {5, 11}}));
}

TEST(LineInput, RunsOnToTheNextRowAndBacksOverIt) {
  TestRun t;
  t.console.clearScreen();
  // a to f fill columns 75 to 80, and g and h start row 23. Three backspaces lead back to column
  // 80 of row 22, where X goes, so Y wraps again.
  t.console.position(22, 75, false);
  t.terminal.type("abcdefgh\b\b\bXY\r");
  EXPECT_EQ(readLine(t.console, 100), "abcdeXY");
  EXPECT_EQ(cellsText(t.screen(), 22, 75, 80), "abcdeX");
  EXPECT_EQ(cellsText(t.screen(), 23, 1, 4), "Y   ");
  EXPECT_EQ(t.screen().cursorRow, 24);
}

TEST(LineInput, EchoNeverScrollsTheScreen) {
  // On row 24 the line stops at column 80 whatever the caller allows.
  TestRun t;
  t.console.clearScreen();
  t.console.position(1, 1, false);
  t.console.write("top row");
  t.console.position(24, 71, false);
  // Copied before RETURN, whose lineEnd on row 24 scrolls the page. The room is 80 - 71 + 1 = 10,
  // so ten of the twenty q are taken.
  Page typed;
  t.terminal.type(std::string(20, 'q')).then([&] { typed = t.screen(); }).type("\r");
  EXPECT_EQ(readLine(t.console, 50), std::string(10, 'q'));
  EXPECT_EQ(cellsText(typed, 1, 1, 7), "top row");
  EXPECT_EQ(cellsText(typed, 24, 71, 80), std::string(10, 'q'));
}

}  // namespace
