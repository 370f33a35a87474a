/*
 * Checks the text filter under both settings of its `utf8` flag, which each test passes itself, so
 * the results do not depend on the environment.
 */
#include "platform/terminal_safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalSafeText, ControlsAndBrokenBytesBecomeQuestionMarks) {
  struct Case { const char* what; std::string text; std::string shown; };
  // Literals are split after \x9b because the hex escape would take the following 31 as more
  // digits.
  const Case cases[] = {
      {"plain", "cannot open a.res: No such file", "cannot open a.res: No such file"},
      {"line ends stay", "3 lines\n  lines 1, 2\n", "3 lines\n  lines 1, 2\n"},
      {"escape and bell", "no\x1b]2;x\x07.res", "no?]2;x?.res"},
      {"tab, CR, DEL", "a\tb\rc\x7f", "a?b?c?"},
      {"C1 in UTF-8", "a\xc2\x9b" "31m", "a?31m"},
      {"lone byte above 127", "a\x9b" "31m", "a?31m"},
      {"cut sequence", "a\xc3", "a?"},
      {"letters of any language", "Umfrage \xc3\xbc \xe2\x82\xac \xe4\xb8\xad", "Umfrage \xc3\xbc \xe2\x82\xac \xe4\xb8\xad"},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalSafeText(c.text, true), c.shown) << c.what;
}

// Outside a UTF-8 locale only ASCII goes out: "\xc5\x9b" (ś) holds 0x9B,
// a control character to an 8-bit terminal.
TEST(TerminalSafeText, OnlyAsciiOutsideAUtf8Locale) {
  // The two letters become one ? each, not one per byte, and the escape byte a third.
  EXPECT_EQ(terminalSafeText("Umfrage \xc3\xbc \xc5\x9b\x1b[1m\n", false), "Umfrage ? ??[1m\n");
}

}  // namespace
