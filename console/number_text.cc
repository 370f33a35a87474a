#include "console/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

long long roundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

namespace {

// Plain decimal of a non-negative value without trailing zeros; `leadingZero`
// keeps the 0 of "0.25".
std::string plainDecimal(double value, bool leadingZero) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!leadingZero && text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return text;
}

// The digits of `magnitude` (not negative) rounded to `decimals` places,
// halves away from zero: (6.25, 1) -> "6.3". The value is taken as the
// shortest decimal that reads back as it (6.35, not 6.34999...), which is
// how a person reads it, and rounded on those digits, so the result is
// exact at any size.
std::string roundedDigits(double magnitude, int decimals) {
  char buffer[512];  // the longest fixed form of a double is about 330 characters
  std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
  std::string text(buffer, written.ec == std::errc() ? written.ptr : buffer);
  if (!std::isfinite(magnitude)) return text;  // "inf", "nan"
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  text.append(static_cast<std::size_t>(decimals) + 1, '0');
  bool up = text[point + static_cast<std::size_t>(decimals) + 1] >= '5';
  text.resize(point + static_cast<std::size_t>(decimals) + (decimals > 0 ? 1 : 0));
  for (std::size_t i = text.size(); up && i-- > 0;) {
    if (text[i] == '.') continue;
    up = text[i] == '9';
    text[i] = up ? '0' : static_cast<char>(text[i] + 1);
  }
  if (up) text.insert(0, 1, '1');
  return text;
}

}  // namespace

std::string sectionNumberText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string generalNumberText(double value) {
  std::string sign = value < 0 ? "-" : " ";
  return sign + plainDecimal(std::fabs(value), true) + " ";
}

std::string decimalText(double value) {
  std::string sign = value < 0 ? "-" : "";
  return sign + plainDecimal(std::fabs(value), false);
}

std::string formatPattern(std::string_view pattern, double value) {
  std::size_t start = pattern.find_first_of("#");
  if (start == std::string_view::npos) return std::string(pattern);
  std::size_t end = start;
  int integerPlaces = 0;
  int decimals = -1;  // -1: no decimal point in the field
  while (end < pattern.size()) {
    if (pattern[end] == '#') {
      if (decimals >= 0) ++decimals; else ++integerPlaces;
    } else if (pattern[end] == '.' && decimals < 0 && end + 1 < pattern.size() && pattern[end + 1] == '#') {
      decimals = 0;
    } else {
      break;
    }
    ++end;
  }
  int places = decimals < 0 ? 0 : decimals;
  std::string digits = roundedDigits(std::fabs(value), places);
  // A negative value that rounds to zero is written without its sign.
  if (value < 0 && (std::isinf(value) || digits.find_first_of("123456789") != std::string::npos)) digits = "-" + digits;
  std::size_t point = digits.find('.');
  std::size_t integerLength = point == std::string::npos ? digits.size() : point;
  std::string field;
  if (static_cast<int>(integerLength) > integerPlaces) {
    // "0.5" in a field without integer room drops its 0 before overflowing.
    if (digits.rfind("0.", 0) == 0 && static_cast<int>(integerLength) - 1 <= integerPlaces) {
      digits.erase(0, 1);
      integerLength = 0;
    }
  }
  if (static_cast<int>(integerLength) > integerPlaces) {
    field = "%" + digits;
  } else {
    field = std::string(static_cast<std::size_t>(integerPlaces) - integerLength, ' ') + digits;
  }
  return std::string(pattern.substr(0, start)) + field + std::string(pattern.substr(end));
}

double readNumber(std::string_view text) {
  std::string number;
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && number.empty()) {
      number.push_back(c);
    } else if (c >= '0' && c <= '9') {
      number.push_back(c);
      digits = true;
    } else if (c == '.' && !point) {
      number.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}
