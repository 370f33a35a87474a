#include "console/text_capitals.h"

#include <utf8proc.h>

#include "console/cell_text.h"
#include "console/upper_case.h"

namespace {

char32_t capital(char32_t c) {
  // utf8proc maps ß to the rarely used capital ẞ, which the simple case
  // mapping of Unicode does not, and which many terminal fonts lack.
  if (c == U'ß') return c;
  auto upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
  return isOneCell(upper) ? upper : c;
}

}  // namespace

std::string capitals(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::cp437) return upperCase(text);
  std::string upper;
  upper.reserve(text.size());
  forEachCharacter(text, [&](char32_t c) { appendUtf8(upper, capital(c)); });
  return upper;
}
