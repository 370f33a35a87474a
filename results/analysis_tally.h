#pragma once

#include <array>
#include <string_view>

#include "definition/run.h"

// Tallies results lines into the analysis fields of the question and
// option records, one line at a time. It keeps nothing of a line, so its
// memory does not grow with the file.
class AnalysisTally {
 public:
  // Reads the question types and the leading fields to skip (/N, /T) once.
  explicit AnalysisTally(Run& run);

  void tallyLine(std::string_view line);

 private:
  enum class Kind { kNone, kBar, kOptions, kYesNo };
  struct Position {
    Kind kind = Kind::kNone;
    Question* question = nullptr;
    int firstOption = 0;  // options questions: option 1, 0 when outside the table
  };

  void tallyField(const Position& position, std::string_view field);

  OptionTable& options_;
  char separator_;
  int skip_;   // leading fields that are no answers
  int count_;  // questions
  std::array<Position, kTableCapacity> positions_{};
};
