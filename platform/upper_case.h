#pragma once

#include <string>
#include <string_view>

// Upper-casing as the whole program does it: only the letters a to z
// become A to Z; every other byte, code page 437 letters included, stays.
inline char upperCaseLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperCaseLetter(c);
  return upper;
}
