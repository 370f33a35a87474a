#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "results/answer_reader.h"
#include "results/export_questionnaire.h"
#include "results/results_summary.h"

// Counts the answers of read results lines for the HTML report: per
// question the times each option, "Other", yes and no were given, the
// answers at each position of a bar, and each distinct own text. It keeps
// no line, so it grows with the distinct own texts only; the tallies of
// consecutive pieces of one file add up (append).
class SummaryTally {
 public:
  // `questionnaire` must outlive the tally.
  explicit SummaryTally(const ExportQuestionnaire& questionnaire);

  void add(const ReadLine& line);
  void append(const SummaryTally& later);

  // The summary of the lines added: the questionnaire's texts, the counts,
  // the own texts in export text, most often given first (then in the
  // order of their bytes). `linesLeftOut` and `reportDate` go in as given.
  ResultsSummary summary(long long linesLeftOut, const std::string& reportDate) const;

 private:
  struct Counts {
    std::vector<long long> options;
    long long other = 0;
    std::unordered_map<std::string, long long> otherTexts;  // by the typed bytes
    long long yes = 0;
    long long no = 0;
    std::array<long long, kBarPositions> bar{};
  };

  const ExportQuestionnaire& questionnaire_;
  long long interviews_ = 0;
  std::vector<Counts> counts_;  // by question, in file order
};
