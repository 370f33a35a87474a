#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 437, the DOS character set that definition and results files
// were written in: what each byte looks like, and how to show it on a
// terminal that speaks UTF-8, one that has only the VT100 line-drawing
// set, or one that has plain ASCII. (The cells hold characters; a code page
// 437 byte goes in as the character it shows.)
//
// Every byte has a glyph; none is a control character. Codes 1 to 31 and
// 127 are the DOS symbols (☺ ☻ ♥ ... ⌂), code 0 shows as a blank.

// The Unicode character byte `byte` shows as (U+0020 for code 0).
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `c`, or nullopt when code page 437 has none.
// A blank gives 32, never code 0.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// The VT100 line-drawing character (the terminfo acsc name: 'q' for ─,
// 'x' for │, 'a' for ░) that looks most like `byte`, or 0 when none does.
char cp437LineDrawing(std::uint8_t byte);

// A printable ASCII character that looks like `byte` (# for ░, | for │,
// + for ┤ ├ ┼, - for ─, '?' where nothing comes close).
char cp437Ascii(std::uint8_t byte);

// `c` as UTF-8.
std::string utf8(char32_t c);

// The bytes that show code page 437 text on one particular output.
class GlyphEncoder {
 public:
  // `utf8`: the output takes UTF-8. `acsc`: the terminal's terminfo acsc
  // pairs (VT100 name, character to send while in the line-drawing set);
  // empty when it has none or none may be used (a file, a pipe).
  explicit GlyphEncoder(bool utf8, std::string_view acsc = {});

  struct Glyph {
    std::string text;
    bool lineDrawing = false;  // send inside smacs ... rmacs
  };
  Glyph glyph(std::uint8_t byte) const;

  // The glyph as plain text, never in the line-drawing set.
  std::string plain(std::uint8_t byte) const;
  std::string plainText(std::string_view cp437) const;

  bool utf8() const { return utf8_; }

 private:
  bool utf8_;
  char acs_[128] = {};  // VT100 name -> character the terminal wants
};
