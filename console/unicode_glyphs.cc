#include "console/unicode_glyphs.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

#include "console/cell_text.h"

namespace {

struct StandIn {
  char32_t character;
  char ascii;
};

// What Unicode gives no decomposition for, sorted by character: letters
// whose mark is part of the letter, and the punctuation typists' software
// puts in place of ASCII.
constexpr StandIn kStandIns[] = {
    {0x00B4, '\''}, {0x00D0, 'D'}, {0x00D7, 'x'}, {0x00D8, 'O'}, {0x00F0, 'd'}, {0x00F8, 'o'},
    {0x0110, 'D'},  {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0141, 'L'},
    {0x0142, 'l'},  {0x0166, 'T'}, {0x0167, 't'}, {0x0180, 'b'}, {0x0197, 'I'}, {0x01B5, 'Z'},
    {0x01B6, 'z'},  {0x02BC, '\''}, {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'},
    {0x2014, '-'},  {0x2015, '-'}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','}, {0x201B, '\''},
    {0x201C, '"'},  {0x201D, '"'}, {0x201E, '"'}, {0x201F, '"'}, {0x2026, '.'}, {0x2032, '\''},
    {0x2033, '"'},  {0x2039, '<'}, {0x203A, '>'}, {0x20AC, 'E'}, {0x2212, '-'},
};

bool printableAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// The ASCII letter `c` is made of when its compatibility decomposition is
// that letter followed only by combining marks; 0 when there is none.
char baseLetter(char32_t c) {
  utf8proc_int32_t parts[8];
  int boundClass = 0;
  // The result can exceed 8 when the buffer is too small and is negative on an error, so it is
  // checked before any part is used.
  utf8proc_ssize_t n = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(c), parts, 8,
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT), &boundClass);
  if (n < 1 || n > 8 || !printableAscii(static_cast<char32_t>(parts[0]))) return 0;
  // For example, ő splits into o and a combining accent and gives o, while ǅ splits into D, z and
  // a caron and fails at the z.
  for (utf8proc_ssize_t i = 1; i < n; ++i)
    if (utf8proc_category(parts[i]) != UTF8PROC_CATEGORY_MN) return 0;
  return static_cast<char>(parts[0]);
}

}  // namespace

char asciiStandIn(char32_t c) {
  if (printableAscii(c)) return static_cast<char>(c);
  if (!isOneCell(c)) return '?';
  if (char base = baseLetter(c)) return base;
  // The binary search needs kStandIns in ascending order; an entry out of place could be missed
  // and come out as a question mark.
  const StandIn* hit = std::lower_bound(std::begin(kStandIns), std::end(kStandIns), c,
                                        [](const StandIn& s, char32_t key) { return s.character < key; });
  if (hit != std::end(kStandIns) && hit->character == c) return hit->ascii;
  return '?';
}

GlyphEncoder::Glyph cellGlyph(const GlyphEncoder& encoder, char32_t c) {
  if (c == 0) return {" ", false};
  c = cellCharacter(c);
  if (encoder.utf8()) return {utf8(c), false};
  if (std::optional<std::uint8_t> byte = unicodeToCp437(c)) return encoder.glyph(*byte);
  return {std::string(1, asciiStandIn(c)), false};
}

std::string plainCellText(const GlyphEncoder& encoder, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  forEachCharacter(text, [&](char32_t c) {
    c = c == 0 ? U' ' : cellCharacter(c);
    if (encoder.utf8()) appendUtf8(out, c);
    else if (std::optional<std::uint8_t> byte = unicodeToCp437(c)) out += encoder.plain(*byte);
    else out += asciiStandIn(c);
  });
  return out;
}
