#include "app/station_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::chrono::milliseconds> idleTimeFromMinutes(std::string_view minutes) {
  // Only digits and one point: from_chars alone would take a sign, "inf"
  // and "nan".
  if (std::count(minutes.begin(), minutes.end(), '.') > 1) return std::nullopt;
  if (!std::all_of(minutes.begin(), minutes.end(), [](char c) { return isDigit(c) || c == '.'; })) return std::nullopt;
  if (std::none_of(minutes.begin(), minutes.end(), isDigit)) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(minutes.data(), minutes.data() + minutes.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != minutes.data() + minutes.size()) return std::nullopt;
  if (!(value > 0) || value > kMaxIdleMinutes) return std::nullopt;
  return std::chrono::milliseconds(std::max<long long>(1, std::llround(value * 60000)));
}

bool isQuitWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 127; });
}
