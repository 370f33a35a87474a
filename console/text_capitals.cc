#include "console/text_capitals.h"

#include <utf8proc.h>

#include "console/cell_text.h"

namespace {

char32_t capital(char32_t c, TextEncoding encoding) {
  if (encoding == TextEncoding::cp437) return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  // utf8proc maps ß to the rarely used capital ẞ, which the simple case
  // mapping of Unicode does not, and which many terminal fonts lack.
  if (c == U'ß') return c;
  auto upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
  return isOneCell(upper) ? upper : c;
}

}  // namespace

std::string capitals(std::string_view text, TextEncoding encoding) {
  std::string upper;
  upper.reserve(text.size());
  forEachCharacter(text, [&](char32_t c) { appendUtf8(upper, capital(c, encoding)); });
  return upper;
}
