#include "results/analysis_tally.h"

#include <cmath>
#include <cstdint>

#include "console/number_text.h"
#include "results/results_fields.h"

namespace {

// Decimal powers that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The numeric value of a field as readNumber reads it. Plain digits with
// at most one point, as the program writes them, are read here without
// building a string; one division of two exact values rounds as strtod does.
double fieldValue(std::string_view field) {
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = -1;
  for (char c : field) {
    if (c >= '0' && c <= '9') {
      if (++count > 15) return readNumber(field);
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return readNumber(field);
    }
  }
  double value = static_cast<double>(digits);
  return decimals > 0 ? value / kPowersOfTen[decimals] : value;
}

// A value kept far from the limits of the whole-number arithmetic below;
// no answer comes near it.
constexpr double kValueLimit = 1e15;
double bounded(double value) { return std::fabs(value) < kValueLimit ? value : std::copysign(kValueLimit, value); }

void addSaturating(long long& total, long long amount) {
  if (__builtin_add_overflow(total, amount, &total))
    total = amount > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

AnalysisTally::AnalysisTally(Run& run)
    : options_(run.options),
      separator_(run.settings.separator),
      skip_((run.settings.withUserId ? 1 : 0) + (run.settings.withTimeStamp ? 1 : 0)),
      count_(run.settings.nextQuestionIndex - 1) {
  if (count_ < 0) count_ = 0;
  if (count_ > static_cast<int>(positions_.size())) count_ = static_cast<int>(positions_.size());
  for (int q = 1; q <= count_; ++q) {
    Position& position = positions_[static_cast<std::size_t>(q - 1)];
    Question& question = run.question(q);
    position.question = &question;
    if (question.isType("BAR")) {
      position.kind = Kind::kBar;
    } else if (question.isType("YES")) {
      position.kind = Kind::kYesNo;
    } else if (question.isType("OPT")) {
      position.kind = Kind::kOptions;
      // Options outside the table count as "Other", as any number that
      // names no option of the question.
      bool inTable = OptionTable::holds(question.firstOption) &&
                     OptionTable::holds(static_cast<long>(question.firstOption) + question.optionCount - 1);
      if (inTable && question.optionCount > 0) position.firstOption = question.firstOption;
    }
  }
}

void AnalysisTally::tallyLine(std::string_view line) {
  FieldSplitter fields(line, separator_);
  for (int k = 1; k <= skip_; ++k) fields.next();
  for (int q = 0; q < count_ && !fields.ended(); ++q) {
    std::string_view field = fields.next();
    if (!field.empty()) tallyField(positions_[static_cast<std::size_t>(q)], field);
  }
  // Past the last separator every field is empty and counts nowhere.
}

void AnalysisTally::tallyField(const Position& position, std::string_view field) {
  Question& question = *position.question;
  switch (position.kind) {
    case Kind::kBar:
      // Answers are multiples of 0.25: kept exactly, in quarters.
      addSaturating(question.barQuarterTotal, roundHalfEven(bounded(fieldValue(field)) * 4));
      ++question.barCount;
      break;
    case Kind::kYesNo:
      if (field == "1") ++question.yesCount;
      else if (field == "2") ++question.noCount;
      break;
    case Kind::kOptions: {
      double value = fieldValue(field);
      long long option = value > 0 ? roundHalfEven(bounded(value)) : 0;
      // A number that names no option of this question is an own answer:
      // it never counts against another question's options.
      if (position.firstOption > 0 && option >= 1 && option <= question.optionCount)
        ++options_.at(position.firstOption + option - 1).chosenCount;
      else
        ++question.otherCount;
      break;
    }
    case Kind::kNone:
      break;
  }
}
