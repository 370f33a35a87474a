#pragma once

// What the results fuzz targets read from their input: a questionnaire of
// the three question types and the layout of its results lines, then the
// results file.
//
// Input: byte 0 the switches (bit 0 /N, bit 1 /T), byte 1 the separator,
// byte 2 the number of questions, then one byte per question (its type and
// option count), then the results file itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "definition/questionnaire.h"
#include "results/results_layout.h"
#include "screens/interview.h"

struct ResultsInput {
  Questionnaire questionnaire;
  ResultsLayout layout;
  AnswerList answers;  // one per question: its type byte, as a number
  std::string_view results;
};

// Fills the tables as the definition reader would: types and option counts
// from the input, options one after another in the table; the texts stay
// empty (no reader looks at them). Needs 3 bytes.
inline ResultsInput readResultsInput(std::string_view input) {
  ResultsInput in;
  Questionnaire& questionnaire = in.questionnaire;
  in.layout.withUserId = input[0] & 1;
  in.layout.withTimeStamp = input[0] & 2;
  in.layout.separator = questionnaire.separator = input[1];
  int questions = static_cast<std::uint8_t>(input[2]) % 100;
  input.remove_prefix(3);
  int nextOption = 1;
  for (int q = 1; q <= questions && !input.empty(); ++q) {
    auto code = static_cast<std::uint8_t>(input[0]);
    input.remove_prefix(1);
    int options = code % 3 == 0 ? 2 : code % 3 == 1 ? 1 + (code / 3) % 19 : 0;
    if (nextOption + options > 99) break;
    Question& question = questionnaire.question(q);
    question.number = q;
    question.type = code % 3 == 0 ? "BAR" : code % 3 == 1 ? "OPT" : "YES";
    question.optionCount = options;
    if (options > 0) question.firstOption = nextOption;
    nextOption += options;
    questionnaire.nextQuestionIndex = q + 1;
    in.answers.at(q) = std::to_string(code);
  }
  in.results = input;
  return in;
}
