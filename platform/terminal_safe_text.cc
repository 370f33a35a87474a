#include "platform/terminal_safe_text.h"

#include <utf8proc.h>

std::string terminalSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    utf8proc_int32_t c = -1;
    utf8proc_ssize_t n = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &c);
    if (n <= 0) {
      out += '?';  // no valid UTF-8: one ? for the byte
      ++at;
      continue;
    }
    if (c != '\n' && utf8proc_category(c) == UTF8PROC_CATEGORY_CC) out += '?';
    else out.append(text.substr(at, static_cast<std::size_t>(n)));
    at += static_cast<std::size_t>(n);
  }
  return out;
}
