/*
 * Checks the fallbacks for characters on outputs with and without UTF-8, both for single cells and
 * for whole strings. Characters of code page 437 must match what the encoder gives their bytes.
 */
#include "console/unicode_glyphs.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeGlyphs, StandInsForANonUTF8Output) {
  const struct {
    char32_t c;
    char ascii;
  } cases[] = {
      {U'a', 'a'}, {U'ő', 'o'}, {U'Ł', 'L'}, {U'ł', 'l'}, {U'ź', 'z'}, {U'Ż', 'Z'}, {U'ř', 'r'},
      {U'Ø', 'O'}, {U'đ', 'd'}, {U'ǅ', '?'}, {U'€', 'E'}, {U'„', '"'}, {U'’', '\''}, {U'–', '-'},
      {U'…', '.'}, {U'ж', '?'}, {U'λ', '?'}, {U'ά', '?'}, {U'中', '?'}, {U'\t', '?'}, {0x0301, '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiStandIn(c.c), c.ascii) << std::hex << unsigned(c.c);
}

TEST(UnicodeGlyphs, CodePage437CharactersLookAsTheirBytesDo) {
  // The third encoder has a line-drawing set, given as acsc pairs, so the lineDrawing flag is
  // compared too.
  const GlyphEncoder encoders[] = {GlyphEncoder(true), GlyphEncoder(false), GlyphEncoder(false, "aaqqxxttuunn")};
  for (const GlyphEncoder& encoder : encoders) {
    // Byte 0 is left out because cellGlyph makes it a blank without asking the encoder; it is
    // checked separately below.
    for (int byte = 1; byte < 256; ++byte) {
      auto b = static_cast<std::uint8_t>(byte);
      GlyphEncoder::Glyph expected = encoder.glyph(b);
      GlyphEncoder::Glyph got = cellGlyph(encoder, cp437ToUnicode(b));
      EXPECT_EQ(got.text, expected.text) << byte;
      EXPECT_EQ(got.lineDrawing, expected.lineDrawing) << byte;
    }
    EXPECT_EQ(cellGlyph(encoder, 0).text, " ");
  }
}

TEST(UnicodeGlyphs, OtherCharactersByOutput) {
  GlyphEncoder unicode(true), ascii(false);
  EXPECT_EQ(cellGlyph(unicode, U'ł').text, "ł");
  EXPECT_EQ(cellGlyph(ascii, U'ł').text, "l");
  EXPECT_EQ(cellGlyph(unicode, U'中').text, "?");  // never two cells wide
  EXPECT_EQ(cellGlyph(unicode, 0x1B).text, "?");    // never a control byte
  std::string_view text = "Łódź: 5 € ░│ ж";
  EXPECT_EQ(plainCellText(unicode, text), text);
  EXPECT_EQ(plainCellText(ascii, text), "Lodz: 5 E #| ?");
  EXPECT_EQ(plainCellText(ascii, std::string_view("a\0b", 3)), "a b");
}

}  // namespace
