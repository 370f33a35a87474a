/*
 * Compares both export functions with literal results: a table of bytes and encodings for
 * exportText, and direct calls for the one that strips padding.
 */
#include "results/export_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportText, BecomesUtf8ThatEveryReaderTakes) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  };
  // Strings holding a code 0 are built with an explicit length, as a plain literal would end
  // there. Invalid UTF-8 gives one replacement for each bad byte, so the two bytes C0 AF become
  // two.
  const Case cases[] = {
      {"ASCII", "by bus, \"fast\"", TextEncoding::cp437, "by bus, \"fast\""},
      {"code page 437 letters", "Caf\x82 \x94l \x9b", TextEncoding::cp437, "Café öl ¢"},
      {"code page 437 symbols", "\x01\x03\x7f\xb0\xc4", TextEncoding::cp437, "☺♥⌂░─"},
      {"code 0", std::string("a\0b", 3), TextEncoding::cp437, "a\uFFFDb"},
      {"UTF-8 passes", "Café – 日本 😀", TextEncoding::utf8, "Café – 日本 😀"},
      {"a byte that is no UTF-8", "caf\xe9!", TextEncoding::utf8, "caf\uFFFD!"},
      {"a cut sequence", "ok\xe2\x96", TextEncoding::utf8, "ok\uFFFD\uFFFD"},
      {"an overlong form", "\xc0\xaf", TextEncoding::utf8, "\uFFFD\uFFFD"},
      {"controls", std::string("a\tb\x1b[0m\x7f\0", 9), TextEncoding::utf8, "a\uFFFDb\uFFFD[0m\uFFFD\uFFFD"},
      {"a C1 control", "x\xc2\x9bx", TextEncoding::utf8, "x\uFFFDx"},
      {"noncharacters", "\xef\xbf\xbe\xef\xb7\x90", TextEncoding::utf8, "\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(exportText(c.bytes, c.encoding), c.text) << c.name;
}

TEST(ExportText, QuestionnaireTextsLoseTheirPadding) {
  EXPECT_EQ(exportPaddedText("How often?   ", TextEncoding::utf8), "How often?");
  // The length 8 counts five letters and three codes 0.
  EXPECT_EQ(exportPaddedText(std::string("Never\0\0\0", 8), TextEncoding::cp437), "Never");
  // Blanks and codes 0 may be mixed, and a text of padding alone becomes empty.
  EXPECT_EQ(exportPaddedText(std::string(" \0 ", 3), TextEncoding::cp437), "");
  // Only the end is trimmed; the leading blanks stay.
  EXPECT_EQ(exportPaddedText("  Caf\x82  ", TextEncoding::cp437), "  Café");
}

}  // namespace
