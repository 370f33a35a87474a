/*
 * Checks the code page 437 tables in both directions and the text that GlyphEncoder builds from
 * them. One table pins chosen glyphs with their VT100 and ASCII look-alikes, and two loops over
 * the byte range check rules that a sample could miss. The remaining tests cover typed characters
 * with no byte, the choice between line drawing and ASCII on a terminal without UTF-8, and the
 * UTF-8 encoding itself.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace {

// A `lineDrawing` of 0 means that no VT100 character resembles the glyph; a terminal without UTF-8
// then gets the `ascii` one.
struct GlyphCase {
  std::uint8_t byte;
  const char* utf8;
  char lineDrawing;
  char ascii;
};

// The glyphs the program draws, the DOS symbols that the C library's
// converters would turn into control characters, and a few letters.
const GlyphCase kGlyphCases[] = {
    {0, " ", 0, ' '},       {1, "☺", 0, 'o'},      {2, "☻", 0, 'o'},      {3, "♥", 0, '*'},
    {7, "•", '~', '*'},     {8, "◘", 0, '#'},      {10, "◙", 0, '#'},     {13, "♪", 0, '?'},
    {26, "→", '+', '>'},    {27, "←", ',', '<'},   {31, "▼", '.', 'v'},   {32, " ", 0, ' '},
    {'A', "A", 0, 'A'},     {'~', "~", 0, '~'},    {127, "⌂", 0, '?'},    {128, "Ç", 0, 'C'},
    {130, "é", 0, 'e'},     {154, "Ü", 0, 'U'},    {156, "£", '}', 'L'},  {176, "░", 'a', '#'},
    {177, "▒", 'a', '#'},   {179, "│", 'x', '|'},  {180, "┤", 'u', '+'},  {186, "║", 'x', '|'},
    {195, "├", 't', '+'},   {196, "─", 'q', '-'},  {197, "┼", 'n', '+'},  {201, "╔", 'l', '+'},
    {205, "═", 'q', '='},   {217, "┘", 'j', '+'},  {219, "█", '0', '#'},  {225, "ß", 0, 'B'},
    {227, "π", '{', 'p'},   {241, "±", 'g', '+'},  {248, "°", 'f', 'o'},  {254, "■", 0, '#'},
    {255, "\u00A0", 0, ' '},
};

TEST(Cp437, GlyphTable) {
  GlyphEncoder unicode(true);
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(unicode.plain(c.byte), c.utf8);
    EXPECT_EQ(cp437LineDrawing(c.byte), c.lineDrawing);
    EXPECT_EQ(cp437Ascii(c.byte), c.ascii);
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndMapsBack) {
  // Starts at 1 because codes 0 and 32 both show as a blank, and a blank maps back to 32. Among
  // the other 255 bytes the round trip can only succeed if no two share a glyph.
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(c, 0x20u);                 // never a control character
    EXPECT_FALSE(c >= 0x7F && c < 0xA0);  // nor a C1 control
    EXPECT_EQ(unicodeToCp437(c), byte);
  }
}

TEST(Cp437, NoOutputEverHoldsAControlByte) {
  // The third encoder knows only eight line-drawing pairs, so its output mixes line drawing with
  // ASCII look-alikes.
  const GlyphEncoder encoders[] = {GlyphEncoder(true), GlyphEncoder(false),
                                   GlyphEncoder(false, "aaqqxxttuunn``~~")};
  for (const GlyphEncoder& encoder : encoders) {
    for (int byte = 0; byte < 256; ++byte) {
      GlyphEncoder::Glyph g = encoder.glyph(static_cast<std::uint8_t>(byte));
      ASSERT_FALSE(g.text.empty());
      for (char ch : g.text) {
        // char may be signed: a UTF-8 byte such as 0xE2 would then be negative and fail the 0x20
        // bound.
        auto u = static_cast<unsigned char>(ch);
        EXPECT_TRUE(u >= 0x20 && u != 0x7F) << "byte " << byte;
        if (!encoder.utf8()) {
          EXPECT_LT(u, 0x80) << "byte " << byte;
        }
      }
    }
  }
}

TEST(Cp437, ReverseMapForTypedCharacters) {
  const struct {
    char32_t typed;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {U'a', 'a'}, {U' ', 32}, {U'é', 130}, {U'ñ', 164}, {U'░', 176}, {U'│', 179},
      {U'☺', 1},   {U'⌂', 127}, {U'€', std::nullopt}, {U'ő', std::nullopt}, {0x1F600, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(unicodeToCp437(c.typed), c.byte) << std::hex << unsigned(c.typed);
}

TEST(Cp437, LineDrawingFallback) {
  // linux console style acsc; a pair that would send a control byte is
  // refused.
  GlyphEncoder vt100(false, "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxx\x12\x12");
  // 205 (═) goes out as q just like 196 (─), as the VT100 set has single lines only. The letter
  // 'x' must stay outside the set although x is also the VT100 name of │, or text would turn into
  // lines.
  const struct {
    std::uint8_t byte;
    const char* text;
    bool lineDrawing;
  } cases[] = {
      {196, "q", true}, {179, "x", true}, {176, "a", true}, {205, "q", true},
      {'x', "x", false}, {130, "e", false}, {3, "*", false}, {0, " ", false},
  };
  for (const auto& c : cases) {
    GlyphEncoder::Glyph g = vt100.glyph(c.byte);
    EXPECT_EQ(g.text, c.text) << int(c.byte);
    EXPECT_EQ(g.lineDrawing, c.lineDrawing) << int(c.byte);
  }
  // Without a line-drawing set, the ASCII look-alikes.
  GlyphEncoder ascii(false);
  EXPECT_EQ(ascii.plainText("\xB0\xB3\xB4\xC3\xC4\xC5 ok"), "#|++-+ ok");
}

TEST(Cp437, Utf8Encoding) {
  // One character for each UTF-8 length from one to four bytes. 0xE9 splits into the bits 00011
  // and 101001, giving 0xC0 + 0x03 = 0xC3 and 0x80 + 0x29 = 0xA9.
  EXPECT_EQ(utf8(U'A'), "A");
  EXPECT_EQ(utf8(0xE9), "\xC3\xA9");
  EXPECT_EQ(utf8(0x2591), "\xE2\x96\x91");
  EXPECT_EQ(utf8(0x1F600), "\xF0\x9F\x98\x80");
}

}  // namespace
