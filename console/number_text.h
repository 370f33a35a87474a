#pragma once

#include <string>
#include <string_view>

// The number texts every screen and the report share.

// Nearest whole number, a half going to the even neighbour (2.5 -> 2).
long long roundHalfEven(double value);

// A number written as a number: a blank for the sign of a non-negative
// value (else "-"), the value in plain decimal without trailing zeros, then
// a blank: 4 -> " 4 ", 3.5 -> " 3.5 ".
std::string generalNumberText(double value);

// A question's section number as its messages write it: two digits at
// least, with a leading zero (5 -> "05", 12 -> "12").
std::string sectionNumberText(int number);

// The stored form of an answer value: no blanks, no zero before the point
// of a value below 1, no trailing zeros: 0.25 -> ".25", 5 -> "5".
std::string decimalText(double value);

// Formats `value` into `pattern`, whose one number field is a run of "#"
// with an optional "." and decimal "#"; every other character is copied.
// The number is right-aligned, rounded to the field's decimals with halves
// away from zero (exactly, on the shortest decimal that reads back as the
// value: 6.35 -> 6.4, 100000000 -> 100000000.0), with a 0 before the point when below 1 and there is
// room, and written in full after a "%" when it does not fit:
// ("##) ", 7) -> " 7) ", (" ###", 1000) -> " %1000".
std::string formatPattern(std::string_view pattern, double value);

// Reads the number a text begins with: blanks skipped, an optional sign,
// digits and a decimal point as far as they form a number; 0 when there is
// none. "12abc" -> 12, ".5" -> 0.5, "x" -> 0.
double readNumber(std::string_view text);
