/*
 * Decodes bytes into clean UTF-8: code page 437 one byte at a time, UTF-8 one sequence at a time
 * through utf8proc, which also finds the invalid ones.
 */
#include "results/export_text.h"

#include <utf8proc.h>

#include "console/cell_text.h"
#include "console/cp437.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool readable(utf8proc_int32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;  // controls
  if (c >= 0xFDD0 && c <= 0xFDEF) return false;           // noncharacters
  // Clearing bit 0 catches the last two codes of each plane at once: 0xFFFE and 0xFFFF both give
  // 0xFFFE.
  return (c & 0xFFFE) != 0xFFFE;
}

}  // namespace

std::string exportText(std::string_view bytes, TextEncoding encoding) {
  std::string out;
  out.reserve(bytes.size());
  if (encoding == TextEncoding::cp437) {
    for (char byte : bytes) {
      auto b = static_cast<unsigned char>(byte);
      if (b >= 0x20 && b < 0x7F) out.push_back(byte);
      else appendUtf8(out, b == 0 ? kReplacement : cp437ToUnicode(b));
    }
    return out;
  }
  const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
  auto size = static_cast<utf8proc_ssize_t>(bytes.size());
  for (utf8proc_ssize_t pos = 0; pos < size;) {
    utf8proc_int32_t c = 0;
    utf8proc_ssize_t length = utf8proc_iterate(data + pos, size - pos, &c);
    if (length <= 0) {
      appendUtf8(out, kReplacement);
      // Moves on by one byte only, so a cut E2 96 gives two replacements.
      ++pos;
      continue;
    }
    if (readable(c)) out.append(bytes.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)));
    else appendUtf8(out, kReplacement);
    pos += length;
  }
  return out;
}

std::string exportPaddedText(std::string_view padded, TextEncoding encoding) {
  // The length 2 keeps the code 0 in the set. Trimming comes before decoding, which would turn a
  // trailing code 0 into U+FFFD.
  std::size_t end = padded.find_last_not_of(std::string_view(" \0", 2));
  return exportText(padded.substr(0, end == std::string_view::npos ? 0 : end + 1), encoding);
}
