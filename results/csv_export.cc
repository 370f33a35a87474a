/*
 * Builds header and rows in the one shared cells_ vector: each public call clears it, fills it and
 * hands it to appendCsvRecord. The columns line up because both test the same flags and walk the
 * questions in the same order.
 */
#include "results/csv_export.h"

#include <cstdio>

#include "results/csv_writer.h"
#include "results/export_text.h"

void CsvExport::appendHeader(std::string& out) {
  cells_.clear();
  if (questionnaire_.withUserId) cells_.push_back("login");
  if (questionnaire_.withTimeStamp) cells_.push_back("time");
  for (const ExportQuestion& question : questionnaire_.questions) {
    char number[16];
    // Question 3 puts "03 " before its prompt.
    std::snprintf(number, sizeof number, "%02d ", question.number);
    cells_.push_back(number + question.prompt);
  }
  appendCsvRecord(out, cells_);
}

std::string CsvExport::cell(const ExportQuestion& question, const ReadAnswer& answer) const {
  switch (answer.kind) {
    case ReadAnswer::Kind::notAsked: return {};
    case ReadAnswer::Kind::option:
      // Stored options count from 1, so value 1 picks options[0]; answer.value must lie in 1 to
      // options.size().
      return codes_ ? std::to_string(answer.value) : question.options[static_cast<std::size_t>(answer.value - 1)];
    case ReadAnswer::Kind::other: return inertInSpreadsheets(exportText(answer.text, questionnaire_.answers));
    case ReadAnswer::Kind::yes: return codes_ ? "1" : "Yes";
    case ReadAnswer::Kind::no: return codes_ ? "2" : "No";
    case ReadAnswer::Kind::bar: return barValueText(answer.value);
  }
  return {};
}

void CsvExport::appendRow(const ReadLine& line, std::string& out) {
  cells_.clear();
  if (questionnaire_.withUserId) cells_.push_back(exportText(line.login, questionnaire_.answers));
  if (questionnaire_.withTimeStamp) cells_.push_back(std::string(line.time));
  // Stops at the shorter list, so a line with too few answers gives a shorter record.
  for (std::size_t q = 0; q < questionnaire_.questions.size() && q < line.answers.size(); ++q)
    cells_.push_back(cell(questionnaire_.questions[q], line.answers[q]));
  appendCsvRecord(out, cells_);
}
