/*
 * Checks which characters fill one cell, and how text is decoded, counted, cut and composed on
 * that footing. Single characters come first, then whole strings; the broken ones matter because
 * decoding has to give `?` and move on by one byte instead of failing.
 */
#include "console/cell_text.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

TEST(CellText, OneCellOrNot) {
  const struct {
    char32_t c;
    bool oneCell;
  } cases[] = {
      {U'a', true},      {U' ', true},     {0, true},         {U'é', true},      {U'€', true},
      {U'ł', true},      {U'Ω', true},     {U'ж', true},      {0x00A0, true},    {U'░', true},
      {U'\t', false},    {0x1B, false},    {0x7F, false},     {0x85, false},     {0x4E2D, false},
      {0x1F600, false},  {0xFF21, false},  {0x0301, false},   {0x093E, false},   {0x200B, false},
      {0x200D, false},   {0x00AD, false},  {0xFE0F, false},   {0x2028, false},   {0xE000, false},
      {0x0378, false},   {0xD800, false},  {0x110000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isOneCell(c.c), c.oneCell) << std::hex << unsigned(c.c);
    // The expected value comes from the same flag, so code 0 has to come back as code 0 and not as
    // `?`.
    EXPECT_EQ(cellCharacter(c.c), c.oneCell ? c.c : U'?') << std::hex << unsigned(c.c);
  }
}

TEST(CellText, EveryCodePage437GlyphFillsOneCell) {
  // Starts at 1 because cp437ToUnicode turns byte 0 into a space; the counter is an int since a
  // std::uint8_t would wrap from 255 to 0.
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_TRUE(isOneCell(cp437ToUnicode(static_cast<std::uint8_t>(byte)))) << byte;
}

TEST(CellText, CountsAndCutsByCharacters) {
  std::string_view text = "Gemüse € Ωж";  // 11 characters, 16 bytes
  EXPECT_EQ(characterCount(text), 11u);
  EXPECT_EQ(firstCharacters(text, 5), "Gemüs");
  EXPECT_EQ(firstCharacters(text, 8), "Gemüse €");
  EXPECT_EQ(firstCharacters(text, 99), text);
  EXPECT_EQ(fromCharacter(text, 7), "€ Ωж");
  EXPECT_EQ(fromCharacter(text, 11), "");
  // G, e and m take one byte each and ü takes two, so character 4, the s, starts at byte 5.
  EXPECT_EQ(characterOffset(text, 4), 5u);
  // Each byte of a broken sequence counts as a character of its own.
  std::string_view broken = "a\xC3\xE2\x82";
  // C3 wants a continuation byte but meets E2, and E2 82 lacks its third byte: `a` plus three
  // broken bytes gives 4.
  EXPECT_EQ(characterCount(broken), 4u);
  // The view keeps the raw C3; `?` appears only on decoding.
  EXPECT_EQ(firstCharacters(broken, 2), "a\xC3");
}

TEST(CellText, NextCharacterDecodesAndRefusesBrokenSequences) {
  const struct {
    const char* bytes;
    std::u32string characters;
  } cases[] = {
      {"ab", U"ab"},
      {"\xC3\xA9", U"é"},
      {"\xE2\x82\xAC", U"€"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"?"},                  // cut short at the end
      {"\xC3" "A", U"?A"},             // cut short by ASCII
      {"\xC0\xAF", U"??"},             // overlong
      {"\xED\xA0\x80", U"???"},        // surrogate
      {"\xF4\x90\x80\x80", U"????"},   // past U+10FFFF
      {"\x80z", U"?z"},
  };
  for (const auto& c : cases) {
    std::string_view text = c.bytes;
    std::u32string got;
    forEachCharacter(text, [&](char32_t ch) { got.push_back(ch); });
    EXPECT_EQ(got, c.characters) << c.bytes;
  }
}

TEST(CellText, ComposesAndReplacesWhatIsNotOneCell) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"Caf" "e\xCC\x81", "Café"},                 // decomposed é composes
      {"Gem\xC3\xBCse", "Gemüse"},                 // already composed
      {"q\xCC\x83", "q?"},                         // no composed form: the mark is a cell of its own
      {"\xE4\xB8\xAD" "x", "?x"},                  // CJK
      {"a\tb\x1B[0m", "a?b?[0m"},                  // controls never reach a cell
      {"\xE2\x9D\xA4\xEF\xB8\x8F", "❤?"},          // variation selector
      {"\xC3(", "?("},                             // broken byte
      {std::string_view("a\0b", 3).data(), "a"},   // (C string ends at code 0)
  };
  for (const auto& c : cases) EXPECT_EQ(toCellText(c.in), c.out) << c.in;
  // An explicit length carries the view past the code 0, which has to survive as a cell.
  EXPECT_EQ(toCellText(std::string_view("a\0b", 3)), std::string_view("a\0b", 3));
}

TEST(CellText, ComposedCharactersKeepWhatWillNotShow) {
  // toCellText would turn the CJK character and the tab into `?`; here both stay.
  EXPECT_EQ(composedCharacters("e\xCC\x81\xE4\xB8\xAD\t"), U"é\u4E2D\t");
}

}  // namespace
