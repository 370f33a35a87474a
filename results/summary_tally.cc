/*
 * Counts the answers of results lines question by question and turns the counts into the summary
 * for the reports. add() takes one line, append() joins the tally of other lines to this one, and
 * summary() reads the counts without changing them. Own texts are counted by their bytes and
 * become export text only in summary().
 */
#include "results/summary_tally.h"

#include <algorithm>
#include <map>

#include "results/export_text.h"

SummaryTally::SummaryTally(const ExportQuestionnaire& questionnaire)
    : questionnaire_(questionnaire), counts_(questionnaire.questions.size()) {
  // Each option has its counter from the start, so one never chosen is reported with 0.
  for (std::size_t q = 0; q < counts_.size(); ++q) counts_[q].options.assign(questionnaire.questions[q].options.size(), 0);
}

void SummaryTally::add(const ReadLine& line) {
  ++interviews_;
  // A line with fewer answers than questions still counts as an interview; the remaining questions
  // get nothing from it.
  for (std::size_t q = 0; q < counts_.size() && q < line.answers.size(); ++q) {
    const ReadAnswer& answer = line.answers[q];
    Counts& c = counts_[q];
    switch (answer.kind) {
      // Option values start at 1: value 1 counts in options[0]. The value must not exceed the
      // question's number of options.
      case ReadAnswer::Kind::option: ++c.options[static_cast<std::size_t>(answer.value - 1)]; break;
      case ReadAnswer::Kind::other:
        ++c.other;
        ++c.otherTexts[std::string(answer.text)];
        break;
      case ReadAnswer::Kind::yes: ++c.yes; break;
      case ReadAnswer::Kind::no: ++c.no; break;
      // The value is the position on the bar, not the number shown: 7.5 arrives as 30.
      case ReadAnswer::Kind::bar: ++c.bar[static_cast<std::size_t>(answer.value)]; break;
      case ReadAnswer::Kind::notAsked: break;
    }
  }
}

// Both tallies must be for the same questionnaire, since the other one's counters are read with
// this one's question and option indexes.
void SummaryTally::append(const SummaryTally& later) {
  interviews_ += later.interviews_;
  for (std::size_t q = 0; q < counts_.size(); ++q) {
    Counts& c = counts_[q];
    const Counts& l = later.counts_[q];
    for (std::size_t o = 0; o < c.options.size(); ++o) c.options[o] += l.options[o];
    c.other += l.other;
    for (const auto& [text, count] : l.otherTexts) c.otherTexts[text] += count;
    c.yes += l.yes;
    c.no += l.no;
    for (std::size_t i = 0; i < c.bar.size(); ++i) c.bar[i] += l.bar[i];
  }
}

ResultsSummary SummaryTally::summary(long long linesLeftOut, const std::string& reportDate) const {
  ResultsSummary s;
  s.title = questionnaire_.title;
  s.subtitle = questionnaire_.subtitle;
  s.interviews = interviews_;
  s.linesLeftOut = linesLeftOut;
  s.reportDate = reportDate;
  for (std::size_t q = 0; q < counts_.size(); ++q) {
    const ExportQuestion& question = questionnaire_.questions[q];
    const Counts& c = counts_[q];
    QuestionSummary out;
    out.number = question.number;
    out.prompt = question.prompt;
    out.kind = question.kind;
    for (std::size_t o = 0; o < question.options.size(); ++o) out.options.push_back({question.options[o], c.options[o]});
    out.otherCount = c.other;
    // Texts whose bytes differ may read the same once they are export
    // text (two bytes that are no UTF-8 both become U+FFFD): one entry.
    std::map<std::string, long long> texts;
    for (const auto& [bytes, count] : c.otherTexts) texts[exportText(bytes, questionnaire_.answers)] += count;
    for (const auto& [text, count] : texts) out.otherTexts.push_back({text, count});
    // The stable sort keeps texts given equally often in the map's order: a once, b twice and c
    // twice are listed as b, c, a.
    std::stable_sort(out.otherTexts.begin(), out.otherTexts.end(),
                     [](const CountedText& a, const CountedText& b) { return a.count > b.count; });
    out.yes = c.yes;
    out.no = c.no;
    out.barPositions = c.bar;
    out.lowText = question.lowText;
    out.highText = question.highText;
    s.questions.push_back(std::move(out));
  }
  return s;
}
