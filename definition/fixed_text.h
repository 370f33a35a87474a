#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A text field of exactly N bytes, as the questionnaire tables keep them:
// never assigned it holds N code 0 bytes; a shorter value is padded with
// blanks, a longer one is cut to its first N bytes.
template <std::size_t N>
class FixedText {
 public:
  FixedText() { bytes_.fill('\0'); }

  FixedText& operator=(std::string_view value) {
    std::size_t n = value.size() < N ? value.size() : N;
    for (std::size_t i = 0; i < N; ++i) bytes_[i] = i < n ? value[i] : ' ';
    return *this;
  }

  // All N bytes, padding and code 0 included.
  std::string_view view() const { return {bytes_.data(), N}; }
  // The first `count` bytes (all of them when count is larger).
  std::string_view first(std::size_t count) const {
    return view().substr(0, count < N ? count : N);
  }
  // The value without its trailing blanks.
  std::string_view trimmed() const {
    std::string_view v = view();
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  }
  static constexpr std::size_t size() { return N; }

 private:
  std::array<char, N> bytes_;
};
