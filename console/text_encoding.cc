/*
 * Turns bytes into cell text and back, and picks an encoding for names that come without one. Code
 * page 437 is mapped a byte at a time, while UTF-8 input is left to toCellText(). On the way back
 * UTF-8 text is copied as it stands, so only code page 437 can fail.
 */
#include "console/text_encoding.h"

#include "console/cell_text.h"
#include "console/cp437.h"
#include "console/encoding_sniffer.h"

namespace {

// Code page 437 byte `byte` as a character of cell text: its glyph, and
// code 0 kept as code 0 so that it is written back as it was.
char32_t cp437Character(unsigned char byte) { return byte == 0 ? U'\0' : cp437ToUnicode(byte); }

std::optional<std::uint8_t> cp437Byte(char32_t c) {
  // This is an optional holding 0, not nullopt: code 0 counts as a character the code page has.
  if (c == 0) return 0;
  return unicodeToCp437(c);
}

}  // namespace

std::string decodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return toCellText(bytes);
  std::string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    // Codes below 0x20 and 0x7F itself take the other branch, so byte 0x07 becomes • and not a
    // bell.
    if (b >= 0x20 && b < 0x7F) text.push_back(byte);
    else appendUtf8(text, cp437Character(b));
  }
  return text;
}

std::string decodeName(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.feed(bytes);
  return decodeText(bytes, ownEncoding(sniffer).value_or(TextEncoding::cp437));
}

bool canHold(TextEncoding encoding, char32_t c) {
  if (encoding == TextEncoding::utf8) return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  return cp437Byte(c).has_value();
}

std::optional<std::string> encodeText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return std::string(text);
  std::string bytes;
  bytes.reserve(text.size());
  // One character without a code spoils the whole result: the bytes gathered around it are
  // dropped, not returned with a gap.
  bool held = true;
  forEachCharacter(text, [&](char32_t c) {
    std::optional<std::uint8_t> b = cp437Byte(c);
    if (b) bytes.push_back(static_cast<char>(*b));
    else held = false;
  });
  if (!held) return std::nullopt;
  return bytes;
}

std::vector<UnshownCharacter> charactersNotShown(std::string_view bytes, TextEncoding encoding) {
  std::vector<UnshownCharacter> unshown;
  if (encoding == TextEncoding::cp437) return unshown;
  std::u32string characters = composedCharacters(bytes);
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (!isOneCell(characters[i])) unshown.push_back({i + 1, characters[i]});
  return unshown;
}
