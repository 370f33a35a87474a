#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "definition/fixed_text.h"

// A table with a fixed capacity and 1-based positions. Position 0 and any
// position past the capacity throw instead of touching memory.
template <typename T, std::size_t Capacity>
class Table {
 public:
  T& at(long position) { return records_.at(index(position)); }
  const T& at(long position) const { return records_.at(index(position)); }
  static constexpr bool holds(long position) {
    return position >= 1 && position <= static_cast<long>(Capacity);
  }

 private:
  static std::size_t index(long position) {
    if (!holds(position)) throw std::out_of_range("table position " + std::to_string(position));
    return static_cast<std::size_t>(position - 1);
  }
  std::array<T, Capacity> records_{};
};

inline constexpr std::size_t kTableCapacity = 100;
inline constexpr int kMaxOptionsPerQuestion = 19;

struct Question {
  int number = 0;
  FixedText<3> type;  // "BAR", "OPT" or "YES"
  FixedText<160> prompt;
  FixedText<80> help;
  int firstOption = 0;
  int optionCount = 0;
  int skipInSequence = 0;
  // Analysis tallies. They never wrap: the bar total is kept exactly, in
  // quarters, because every bar answer is a multiple of 0.25.
  long long barQuarterTotal = 0;
  long long barCount = 0;
  long long yesCount = 0;
  long long noCount = 0;
  long long otherCount = 0;

  bool isType(std::string_view t) const { return type.view() == t; }
};

struct Option {
  FixedText<160> text;
  // The follow-on range of the option stored at the position before this
  // record (see readQuestionSections).
  int firstFollowOn = 0;
  int followOnCount = 0;
  long long chosenCount = 0;
};

using QuestionTable = Table<Question, kTableCapacity>;
using OptionTable = Table<Option, kTableCapacity>;
using FollowOnList = Table<int, kTableCapacity>;
using AnswerList = Table<std::string, kTableCapacity>;

struct RunSettings {
  std::string definitionFileName;
  std::string resultsFileName;
  std::string title;
  std::string subtitle;
  std::string endText;
  char separator = ',';
  std::string userId;
  bool withUserId = false;
  bool onceOnly = false;
  bool withTimeStamp = false;
  bool analyseOnly = false;
  int argumentCount = 0;
  int nextQuestionIndex = 1;
  int nextFollowOnIndex = 1;
  int currentQuestionIndex = 0;
  int bracketLineCount = 0;
  int enteredNumber = 0;
};
