#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/cell_text.h"

// A text field of exactly N characters of cell text (see cell_text.h), as
// the questionnaire tables keep them: never assigned it holds N code 0
// characters; a shorter value is padded with blanks, a longer one is cut to
// its first N characters. Characters, not bytes, count everywhere: a UTF-8
// character of several bytes is one character of the field.
template <std::size_t N>
class FixedText {
 public:
  FixedText() {
    bytes_.fill('\0');
    length_ = N;
  }

  FixedText& operator=(std::string_view value) {
    std::string_view kept = firstCharacters(value, N);
    std::size_t count = characterCount(kept);
    kept.copy(bytes_.data(), kept.size());
    length_ = kept.size();
    for (; count < N; ++count) bytes_[length_++] = ' ';
    return *this;
  }

  // All N characters, padding and code 0 included.
  std::string_view view() const { return {bytes_.data(), length_}; }
  // The first `count` characters (all of them when count is larger).
  std::string_view first(std::size_t count) const { return firstCharacters(view(), count < N ? count : N); }
  // The value without its trailing blanks.
  std::string_view trimmed() const {
    std::string_view v = view();
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  }
  // The field's width in characters.
  static constexpr std::size_t size() { return N; }

 private:
  // A character of cell text takes at most four bytes.
  std::array<char, 4 * N> bytes_;
  std::size_t length_;
};
