#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What the words after --station ask for.
struct StationOptions {
  std::optional<std::chrono::milliseconds> idle;  // --idle; none: waits as long as a respondent takes
  std::string quitWord;                           // --quit; empty: only a signal ends the station
  std::vector<std::string> dosArguments;          // the DOS command line that follows
};

// Reads the words after --station: --idle=MINUTES and --quit=WORD (each may
// come more than once: the last counts), up to the first word that does not
// begin with "--", which starts the DOS command line. Throws
// CommandLineError for any other word that begins with "--" and for a value
// that the readers above refuse.
StationOptions readStationWords(const std::vector<std::string>& rest);
