#include "platform/terminal_safe_text.h"

#include <langinfo.h>
#include <locale.h>
#include <utf8proc.h>

#include <cstring>

namespace {

// Whether LC_ALL / LC_CTYPE / LANG name a UTF-8 locale (the program itself
// never calls setlocale, so the environment's is asked for by name).
bool environmentIsUtf8() {
  static const bool utf8 = [] {
    locale_t own = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (own == static_cast<locale_t>(nullptr)) return false;
    bool isUtf8 = std::strcmp(nl_langinfo_l(CODESET, own), "UTF-8") == 0;
    freelocale(own);
    return isUtf8;
  }();
  return utf8;
}

}  // namespace

std::string terminalSafeText(std::string_view text, bool utf8) {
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
    bool control = c != '\n' && utf8proc_category(c) == UTF8PROC_CATEGORY_CC;
    if (control || (!utf8 && c >= 0x80)) out += '?';
    else out.append(text.substr(at, static_cast<std::size_t>(n)));
    at += static_cast<std::size_t>(n);
  }
  return out;
}

std::string terminalSafeText(std::string_view text) { return terminalSafeText(text, environmentIsUtf8()); }
