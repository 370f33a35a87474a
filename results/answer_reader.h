#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "results/export_questionnaire.h"
#include "results/line_fit_check.h"

// One answer of a results line, as the question screens stored it.
struct ReadAnswer {
  enum class Kind { notAsked, option, other, yes, no, bar };
  Kind kind = Kind::notAsked;
  int value = 0;          // option: its number; bar: its position, the value in quarters (0 to 40)
  std::string_view text;  // other: the typed text, without its quotes, in the line's bytes
};

// A results line read into its fields; the views point into the line.
struct ReadLine {
  std::string_view login;  // with /N
  std::string_view time;   // with /T
  std::vector<ReadAnswer> answers;  // one per question, in file order
};

// Reads results lines for the exports, by the rules the screens store
// answers by: a bar value from 0 to 10 in steps of .25, an option number
// of the question or an own text in double quotes, 1 or 2 for yes or no,
// or nothing for a question not asked. A line fits when it has the fields
// the questionnaire and the switches call for, its time (with /T) is a
// time of day HH:MM, and every answer is one of these; any other line is
// handed to the fit check as not fitting, and left out.
class AnswerReader {
 public:
  // `questionnaire` must outlive the reader.
  explicit AnswerReader(const ExportQuestionnaire& questionnaire) : questionnaire_(questionnaire) {}

  // Checks `line` with `check` (the next line of the file) and reads it
  // into `read`; false, with `read` of no use, when it does not fit.
  bool read(std::string_view line, LineFitCheck& check, ReadLine& read) const;

  // The answer `field` gives `question`; nullopt when the screens store
  // nothing like it for that question.
  static std::optional<ReadAnswer> answerOf(const ExportQuestion& question, std::string_view field);

 private:
  const ExportQuestionnaire& questionnaire_;
};
