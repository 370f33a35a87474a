#pragma once

#include <array>
#include <string>
#include <vector>

#include "definition/questionnaire.h"

// What the analyst's reports show of a results file: the questionnaire's
// texts and, per question, the counts of its answers. Every text is UTF-8.
// The summary holds counts, never lines, so its size does not grow with
// the file (only with the distinct "Other" texts, which are listed).

// A text and how often it was given.
struct CountedText {
  std::string text;
  long long count = 0;

  bool operator==(const CountedText&) const = default;
};

// The positions of the bar: 0 to 10 in steps of .25.
inline constexpr int kBarPositions = 41;

// The value at bar position `position` (0 to 40) as a number any reader
// takes: 0, 0.25, 7.5, 10.
inline std::string barValueText(int position) {
  static constexpr const char* kQuarters[] = {"", ".25", ".5", ".75"};
  return std::to_string(position / 4) + kQuarters[position % 4];
}

struct QuestionSummary {
  int number = 0;
  std::string prompt;
  QuestionKind kind = QuestionKind::options;
  // Options: each option's text and the times it was chosen, in option
  // order; "Other" and its own texts, each distinct text once.
  std::vector<CountedText> options;
  long long otherCount = 0;
  std::vector<CountedText> otherTexts;
  // Yes/no.
  long long yes = 0;
  long long no = 0;
  // Bar: the answers at each position (index 4 * value), and the texts at
  // the low and the high end.
  std::array<long long, kBarPositions> barPositions{};
  std::string lowText;
  std::string highText;
};

struct ResultsSummary {
  std::string title;
  std::string subtitle;
  long long interviews = 0;    // results lines that fit the questionnaire
  long long linesLeftOut = 0;  // lines that did not
  std::string reportDate;      // as it is to be shown, e.g. 2024-05-01
  std::vector<QuestionSummary> questions;
};
