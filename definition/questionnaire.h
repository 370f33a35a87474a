#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "definition/definition_encoding.h"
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

// The three kinds of question. The TYPE= text names them; screens and
// results pick their operations by this.
enum class QuestionKind { none, bar, options, yesNo };

struct Question {
  int number = 0;
  FixedText<3> type;  // "BAR", "OPT" or "YES"
  FixedText<160> prompt;
  FixedText<80> help;
  int firstOption = 0;
  int optionCount = 0;
  int skipInSequence = 0;

  bool isType(std::string_view t) const { return type.view() == t; }
  QuestionKind kind() const { return questionKind(type.view()); }
  // The kind a TYPE= text (in capitals) names; none for any other text.
  static QuestionKind questionKind(std::string_view type) {
    if (type == "BAR") return QuestionKind::bar;
    if (type == "OPT") return QuestionKind::options;
    if (type == "YES") return QuestionKind::yesNo;
    return QuestionKind::none;
  }
};

struct Option {
  FixedText<160> text;
  // The follow-on range of the option stored at the position before this
  // record (see readQuestionSections).
  int firstFollowOn = 0;
  int followOnCount = 0;
};

using QuestionTable = Table<Question, kTableCapacity>;
using OptionTable = Table<Option, kTableCapacity>;
using FollowOnList = Table<int, kTableCapacity>;

// The questionnaire as the definition file gives it: the main section's
// texts and separator, and the question, option and follow-on tables. The
// two readers fill it; everything else takes it read-only.
struct Questionnaire {
  // The encoding of the definition file; every text below is cell text
  // (see cell_text.h), whatever the file's encoding.
  DefinitionEncoding encoding;

  // The main section.
  std::string title;
  std::string subtitle;
  std::string endText;
  std::string separator = ",";  // one character
  int bracketLineCount = 0;  // lines beginning with "[", for the time estimate

  // The question sections.
  QuestionTable questions;
  OptionTable options;
  FollowOnList followOns;
  int nextQuestionIndex = 1;  // the first free question record
  int nextFollowOnIndex = 1;  // the first free follow-on entry

  // The question at position i; throws for a position outside the table.
  const Question& question(int i) const { return questions.at(i); }
  Question& question(int i) { return questions.at(i); }
  // True when i names a stored question.
  bool storedQuestion(int i) const { return i >= 1 && i < nextQuestionIndex; }
  int questionCount() const { return nextQuestionIndex - 1; }
};
