/*
 * Turns a results line into typed answers, or reports it as not fitting. AnswerReader::read lets
 * the fit check pass the line first, then takes the fields strictly in order: login, time, then
 * one for each question. Each answer field goes through answerOf, which picks the rule by the
 * question's kind. The first field that breaks a rule ends the line.
 */
#include "results/answer_reader.h"

#include "results/results_fields.h"

namespace {

// A value of the bar as a position in quarters: digits with at most one
// point ("7.25", ".75", "10"), from 0 to 10, a multiple of .25.
std::optional<int> barPosition(std::string_view field) {
  long long whole = 0;
  long long fraction = 0;  // the digits after the point, as ten-thousandths
  int decimals = 0;
  bool point = false;
  bool digits = false;
  for (char c : field) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (!point) {
        whole = whole * 10 + (c - '0');
        // Stopping as soon as the value passes 10 also keeps a long run of digits from
        // overflowing.
        if (whole > 10) return std::nullopt;
      } else if (++decimals <= 4) {
        fraction = fraction * 10 + (c - '0');
      } else if (c != '0') {
        // Past four decimals just zeros are taken, so "7.250000" is good and "7.250001" is not.
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  // Fills up to four decimals: "7.5" has fraction 5, which becomes 5000.
  for (int d = decimals; d < 4; ++d) fraction *= 10;
  // A quarter is 2500 ten-thousandths. "7.3" gives 3000 and is refused, as is "10.25", while
  // "10.00" passes.
  if (fraction % 2500 != 0 || (whole == 10 && fraction != 0)) return std::nullopt;
  // "7.25" gives 7 * 4 + 2500 / 2500 = 29.
  return static_cast<int>(whole * 4 + fraction / 2500);
}

// An option number in decimal digits, 1 to `count`.
std::optional<int> optionNumber(std::string_view field, int count) {
  // Three digits at most, so `n` cannot overflow.
  if (field.empty() || field.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > count) return std::nullopt;
  return n;
}

}  // namespace

std::optional<ReadAnswer> AnswerReader::answerOf(const ExportQuestion& question, std::string_view field) {
  using Kind = ReadAnswer::Kind;
  if (field.empty()) return ReadAnswer{};
  switch (question.kind) {
    case QuestionKind::bar:
      if (std::optional<int> position = barPosition(field)) return ReadAnswer{Kind::bar, *position, {}};
      return std::nullopt;
    case QuestionKind::yesNo:
      if (field == "1") return ReadAnswer{Kind::yes, 1, {}};
      if (field == "2") return ReadAnswer{Kind::no, 2, {}};
      return std::nullopt;
    case QuestionKind::options:
      // A lone quote must not serve as both the opening and the closing one, hence the length.
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return ReadAnswer{Kind::other, 0, field.substr(1, field.size() - 2)};
      if (std::optional<int> n = optionNumber(field, static_cast<int>(question.options.size())))
        return ReadAnswer{Kind::option, *n, {}};
      return std::nullopt;
    case QuestionKind::none:
      // A kind the definition readers never let through: as the report
      // does, take nothing from it.
      return ReadAnswer{};
  }
  return std::nullopt;
}

bool AnswerReader::read(std::string_view line, LineFitCheck& check, ReadLine& read) const {
  if (!check.check(line)) return false;
  FieldSplitter fields(line, questionnaire_.separator);
  read.login = questionnaire_.withUserId ? fields.next() : std::string_view();
  read.time = questionnaire_.withTimeStamp ? fields.next() : std::string_view();
  if (questionnaire_.withTimeStamp && !looksLikeTime(read.time)) {
    // Number 0 stands for the time, which belongs to no question.
    check.rejectAnswer(0, read.time);
    return false;
  }
  read.answers.clear();
  for (std::size_t q = 0; q < questionnaire_.questions.size(); ++q) {
    std::string_view field = fields.next();
    std::optional<ReadAnswer> answer = answerOf(questionnaire_.questions[q], field);
    if (!answer) {
      // This is the question's place in the form, counted from 1, not its `number`.
      check.rejectAnswer(static_cast<int>(q) + 1, field);
      return false;
    }
    read.answers.push_back(*answer);
  }
  return true;
}
