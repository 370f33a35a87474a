#pragma once

// What the results fuzz targets read from their input: a questionnaire of
// the three question types and the layout of its results lines, then the
// results file.
//
// Input: byte 0 the switches (bit 0 /N, bit 1 /T, bit 2 a UTF-8 file whose
// separator may take several bytes) and, in bits 3 to 6, a number for the
// reading in pieces; byte 1 the separator; byte 2 the number of questions,
// then one byte per question (its type and option count), then the results
// file itself.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "console/text_encoding.h"
#include "definition/questionnaire.h"
#include "results/results_layout.h"
#include "screens/interview.h"

struct ResultsInput {
  Questionnaire questionnaire;
  ResultsLayout layout;
  AnswerList answers;  // one per question: its type byte, as a number
  int pieces = 2;      // 2 to 9
  std::string_view results;
};

// Fills the tables as the definition reader would: types and option counts
// from the input, options one after another in the table; the texts stay
// empty (no reader looks at them). Needs 3 bytes.
inline ResultsInput readResultsInput(std::string_view input) {
  ResultsInput in;
  Questionnaire& questionnaire = in.questionnaire;
  auto flags = static_cast<std::uint8_t>(input[0]);
  TextEncoding encoding = TextEncoding::cp437;
  if (flags & 4) {
    constexpr const char* kSeparators[] = {"§", "€", "→", "\u00A0", "\"", ";", "\U0001F600"};
    encoding = TextEncoding::utf8;
    questionnaire.separator = kSeparators[static_cast<std::uint8_t>(input[1]) % std::size(kSeparators)];
  } else {
    questionnaire.separator = decodeText(input.substr(1, 1), TextEncoding::cp437);
  }
  in.layout = resultsLayoutFor(flags & 1, flags & 2, questionnaire.separator, encoding);
  in.pieces = 2 + (flags >> 3) % 8;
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

// One file in memory for the whole run, and its name, opened by the
// readers as any results file is.
struct MemoryFile {
  int fd = memfd_create("results", MFD_CLOEXEC);
  std::string name = "/proc/self/fd/" + std::to_string(fd);

  void hold(std::string_view bytes) const {
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    if (!bytes.empty() && pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
  }
};
