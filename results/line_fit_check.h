#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "results/results_fields.h"

// Checks each results line against the fields the definition file and the
// switches call for (the login name with /N, the time with /T, then one
// answer per question, each followed by the separator), and tells the
// analyst about the lines that do not fit: how many, which, and, when
// every line fits another choice of /N and /T, which switches the lines
// were probably recorded with.
//
// A line fits when it holds exactly the fields called for, split as the
// readers split them (an own text in quotes may hold the separator), and
// nothing follows its last separator. The check keeps counts and the
// first few line numbers only, so its memory does not grow with the file;
// the checks of consecutive pieces of one file add up (append).
// True when `field` is a time of day as /T writes it: HH:MM, 00:00 to
// 23:59.
bool looksLikeTime(std::string_view field);

class LineFitCheck {
 public:
  LineFitCheck(int questions, bool withUserId, bool withTimeStamp, std::string_view separator);

  // Checks the next line (the first is line 1); true when it fits.
  bool check(std::string_view line);
  // The same for a line whose shape (shapeOf) is known already.
  bool check(const LineShape& shape);
  // Counts the next line without looking at it (the caller tells about it
  // itself): it neither fits nor fails, and says nothing of the switches.
  void passOver();
  // The line just checked fits by its fields, but the answer `field` to
  // question position `question` is none its question takes (question 0:
  // the time is no time of day); it counts as not fitting.
  void rejectAnswer(int question, std::string_view field);
  // Adds the lines of `later`, checked from the line after the last of
  // these, as if this had checked them.
  void append(const LineFitCheck& later);

  long long lines() const { return lines_; }
  long long misfits() const;

  // What to tell on standard error, one line each ended by "\n"; empty
  // when every line fits. `leftOut`: the lines that do not fit are left
  // out (the exports), else counted as they stand (the /S report).
  std::string summary(std::string_view resultsFileName, bool leftOut) const;

 private:
  static constexpr std::size_t kLinesNamed = 10;

  // Lines that fail the same way, with the first few line numbers.
  struct Misfits {
    long long count = 0;
    int fewestFields = 0;
    int mostFields = 0;
    std::vector<long long> first;

    void add(long long line, int fields);
    void append(const Misfits& later, long long offset);
  };
  // The four ways a line can start: with or without the login name and
  // the time.
  static constexpr int kLayouts = 4;
  static int leading(int layout) { return (layout & 1) + (layout >> 1 & 1); }

  int questions_;
  int layout_;  // bit 0: /N, bit 1: /T
  std::string separator_;  // as the file holds it
  long long lines_ = 0;
  Misfits fewer_;
  Misfits more_;
  Misfits unended_;  // text after the last separator
  Misfits answers_;  // an answer no question of its kind takes
  std::string firstRejected_;  // the first such answer, for the message
  int firstRejectedQuestion_ = 0;
  bool lastFitted_ = false;
  // Lines each other layout explains: their fields fit it and its leading
  // fields look like a login name and a time. Counted only while every line
  // so far fits (the summary names a layout only then); never for layout_.
  std::array<long long, kLayouts> explained_{};
  bool othersFitSoFar_ = true;  // some other layout explains every line so far
};
