#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The values of the words that follow --station on the command line.

// The longest idle time: a week. Every wait of the program stays within
// what poll() takes.
inline constexpr double kMaxIdleMinutes = 7 * 24 * 60;

// The time that --idle=MINUTES stands for. MINUTES is a decimal number,
// digits with at most one point ("5", "0.5", ".1"), above 0 and at most a
// week; no sign, no exponent, no blanks. A value below a millisecond counts
// as one. Returns nullopt for anything else.
std::optional<std::chrono::milliseconds> idleTimeFromMinutes(std::string_view minutes);

// True when `word` can be the quit word of --quit=WORD: one or more
// printable ASCII characters, no blank, each typed by a key of its own.
bool isQuitWord(std::string_view word);
