/*
 * Prepares text for a screen of fixed cells: broken bytes are replaced, the rest is brought to
 * NFC, and what still does not fill exactly one cell becomes kReplacementCell. The order matters:
 * utf8proc_map refuses invalid UTF-8, so repair comes first, and the cell check comes last because
 * it would replace a combining mark that composing can still merge into its letter. Counts and
 * indexes are in characters, offsets in bytes.
 */
#include "console/cell_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace {

bool isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// `text` with every byte that is no valid UTF-8 replaced by `?`, so that
// utf8proc takes it whole.
std::string validUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  forEachCharacter(text, [&](char32_t c) { appendUtf8(valid, c); });
  return valid;
}

// `text` (valid UTF-8) in NFC.
std::string composed(std::string_view text) {
  utf8proc_uint8_t* out = nullptr;
  utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                    static_cast<utf8proc_ssize_t>(text.size()), &out,
                                    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the buffer with malloc, hence free. It is owned before n is looked at, so
  // both returns release it.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
  // Only memory can fail here: the text is valid UTF-8.
  if (n < 0) return std::string(text);
  return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
}

}  // namespace

bool isOneCell(char32_t c) {
  // Has to come before the switch, where the category of 0 (CC) would refuse it.
  if (c == 0) return true;
  // Tested before the cast, which would make values from 0x80000000 up negative.
  if (c > 0x10FFFF) return false;
  auto code = static_cast<utf8proc_int32_t>(c);
  switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_CN:  // unassigned: no terminal agrees on a width
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:  // soft hyphen, joiners, direction marks
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:  // private use: fonts draw them one or two wide
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      // Wide characters, such as CJK ideographs, have width 2 and are refused here.
      return utf8proc_charwidth(code) == 1;
  }
}

char32_t cellCharacter(char32_t c) { return isOneCell(c) ? c : kReplacementCell; }

void appendUtf8(std::string& out, char32_t c) {
  utf8proc_uint8_t bytes[4];
  utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// `pos` must be inside the text on entry. Each call moves it on by at least one byte, so a loop
// over the text ends.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
  auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  utf8proc_int32_t c = 0;
  utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                        static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  // Only one byte is given up, so decoding resumes at the very next one: the bytes C3 41 give a
  // replacement and then "A".
  if (n <= 0) {
    ++pos;
    return kReplacementCell;
  }
  pos += static_cast<std::size_t>(n);
  return static_cast<char32_t>(c);
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  forEachCharacter(text, [&](char32_t) { ++count; });
  return count;
}

// An index past the end gives text.size(), so the substr calls below cannot throw: firstCharacters
// then returns the whole text and fromCharacter an empty one.
std::size_t characterOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) nextCharacter(text, pos);
  return pos;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  return text.substr(0, characterOffset(text, count));
}

std::string_view fromCharacter(std::string_view text, std::size_t index) {
  return text.substr(characterOffset(text, index));
}

std::string toCellText(std::string_view text) {
  // ASCII is already valid and in NFC, so the bytes can be checked in place.
  if (isAscii(text)) {
    std::string cells(text);
    for (char& c : cells)
      if (!isOneCell(static_cast<unsigned char>(c))) c = static_cast<char>(kReplacementCell);
    return cells;
  }
  // "e" followed by U+0301 becomes the single character U+00E9 and keeps its cell; a mark with no
  // composed form is replaced below.
  std::string nfc = composed(validUtf8(text));
  std::string cells;
  cells.reserve(nfc.size());
  forEachCharacter(nfc, [&](char32_t c) { appendUtf8(cells, cellCharacter(c)); });
  return cells;
}

std::u32string composedCharacters(std::string_view text) {
  std::u32string characters;
  // Unlike toCellText, this keeps characters that do not fit one cell, such as control characters
  // and wide ones.
  forEachCharacter(isAscii(text) ? std::string(text) : composed(validUtf8(text)),
                   [&](char32_t c) { characters.push_back(c); });
  return characters;
}
