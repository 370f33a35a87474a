#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_encoding.h"
#include "results/export_questionnaire.h"

// The analyst's exports of a results file: the CSV rows (with the texts
// of the answers, or with their stored numbers) or the HTML report.
enum class AnalystExport { csvTexts, csvCodes, html };

// How an export went.
struct ExportRun {
  bool opened = false;  // false: the results file did not open, `error` says why; nothing was written
  int error = 0;        // errno of the failed open
  long long lines = 0;
  long long leftOut = 0;
  std::string told;  // for standard error: the lines that do not fit; empty when every line fits
};

// Reads the results file `resultsFileName` (by its DOS-style name) line by
// line, as the analysis reads it (a Ctrl-Z ends it), and writes the export
// of the lines that fit `questionnaire` through `write`, in pieces, as it
// goes (the HTML report at the end). The typed texts are read in the
// encoding the results file is in (decideResultsEncoding for reading):
// the definition file's own (`definitionOwn`), or, for a plain ASCII
// definition file, the one the results file shows. `reportDate` is the
// HTML report's date. A failed read throws FileFailure; what `write`
// throws passes through.
ExportRun writeAnalystExport(AnalystExport kind, const std::string& resultsFileName,
                             const ExportQuestionnaire& questionnaire, std::optional<TextEncoding> definitionOwn,
                             const std::string& reportDate, const std::function<void(std::string_view)>& write);

