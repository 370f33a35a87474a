/*
 * Reads the words after --station from the front and stops at the first one without a leading
 * "--"; from there on they are handed over unread. Each value is checked as it is met, so the
 * first bad word throws and the caller never gets half-filled options.
 */
#include "app/station_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/command_line_error.h"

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
  // A long enough run of digits overflows double and comes back as an error; twenty nines still
  // parse and fall to the week limit.
  if (error != std::errc() || end != minutes.data() + minutes.size()) return std::nullopt;
  if (!(value > 0) || value > kMaxIdleMinutes) return std::nullopt;
  // 0.000001 minutes is 0.06 ms, which rounds to 0 and is raised to 1, so an accepted time is
  // never zero.
  return std::chrono::milliseconds(std::max<long long>(1, std::llround(value * 60000)));
}

bool isQuitWord(std::string_view word) {
  // Bytes from 0x80 up fail with either kind of char: signed they are negative, unsigned they are
  // above 126.
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 127; });
}

StationOptions readStationWords(const std::vector<std::string>& rest) {
  StationOptions options;
  std::size_t i = 0;
  for (; i < rest.size() && std::string_view(rest[i]).starts_with("--"); ++i) {
    std::string_view word = rest[i];
    if (word.starts_with("--idle=")) {
      options.idle = idleTimeFromMinutes(word.substr(7));
      if (!options.idle)
        throw CommandLineError("--idle takes minutes above 0 and at most a week, such as 5 or 0.5: " + rest[i]);
    } else if (word.starts_with("--quit=")) {
      options.quitWord = word.substr(7);
      if (!isQuitWord(options.quitWord))
        throw CommandLineError("--quit takes a word of printable ASCII characters without blanks: " + rest[i]);
    } else if (word == "--idle" || word == "--quit") {
      throw CommandLineError(rest[i] + " needs its value after an equals sign: " + rest[i] + "=...");
    } else {
      throw CommandLineError("--station knows no option " + rest[i] + "; it takes --idle=MINUTES and --quit=WORD");
    }
  }
  // When every word began with "--", i equals rest.size() and the list stays empty.
  options.dosArguments.assign(rest.begin() + static_cast<std::ptrdiff_t>(i), rest.end());
  return options;
}
