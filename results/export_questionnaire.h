#pragma once

#include <string>
#include <vector>

#include "console/text_encoding.h"
#include "definition/questionnaire.h"
#include "results/results_layout.h"
#include "results/results_summary.h"

// What the analyst's exports need of the questionnaire and of the way its
// results file was recorded, with every text already export text (UTF-8,
// no padding): built once from the definition file, so the exports never
// touch the fixed-width tables.
struct ExportQuestion {
  int number = 0;  // the section number, [NN]
  QuestionKind kind = QuestionKind::options;
  std::string prompt;
  std::vector<std::string> options;  // options questions: the option texts
  std::string lowText;               // bar questions: the ends
  std::string highText;
};

struct ExportQuestionnaire {
  std::string title;
  std::string subtitle;
  std::vector<ExportQuestion> questions;  // in file order, one per answer field
  // The results lines.
  std::string separator = ",";  // one character, as the results file holds it
  bool withUserId = false;     // /N: a login name first
  bool withTimeStamp = false;  // /T: then the time
  TextEncoding answers = TextEncoding::cp437;  // the encoding of the typed texts
};

// The export view of `questionnaire` (its texts cell text, as the readers
// leave them), for results lines laid out by `layout`, whose encoding the
// typed texts are taken to be in.
ExportQuestionnaire exportQuestionnaire(const Questionnaire& questionnaire, const ResultsLayout& layout);
