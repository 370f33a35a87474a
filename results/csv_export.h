#pragma once

#include <string>
#include <vector>

#include "results/answer_reader.h"
#include "results/export_questionnaire.h"

// The rows of the CSV export: a header row (login, time when the lines
// hold them, then one column per question named by its number and
// prompt) and one row per results line. A cell holds the option's text,
// the typed "Other" text, Yes or No, the bar value as a number (7.25,
// 0.75), or nothing for a question not asked; with `codes` the stored
// numbers stand for options and yes/no instead (an "Other" stays its
// text). Every text is export text; rows are CSV records (csv_writer.h).
class CsvExport {
 public:
  // `questionnaire` must outlive this.
  CsvExport(const ExportQuestionnaire& questionnaire, bool codes) : questionnaire_(questionnaire), codes_(codes) {}

  // Appends the header row to `out`.
  void appendHeader(std::string& out);
  // Appends the row of `line` to `out`.
  void appendRow(const ReadLine& line, std::string& out);

 private:
  std::string cell(const ExportQuestion& question, const ReadAnswer& answer) const;

  const ExportQuestionnaire& questionnaire_;
  bool codes_;
  std::vector<std::string> cells_;  // the row being built, kept for its capacity
};
