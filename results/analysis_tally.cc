#include "results/analysis_tally.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "console/number_text.h"
#include "results/results_fields.h"

namespace {

// A field as the program writes its numbers: digits with at most one point,
// at most 15 digits; read here exactly, without building a string.
struct PlainNumber {
  std::uint64_t digits = 0;  // all digits, the point left out
  int decimals = 0;          // digits after the point
  bool plain = false;        // false: readNumber reads the field
};

PlainNumber plainNumber(std::string_view field) {
  PlainNumber n;
  int count = 0;
  bool point = false;
  for (char c : field) {
    if (c >= '0' && c <= '9') {
      if (++count > 15) return {};
      n.digits = n.digits * 10 + static_cast<std::uint64_t>(c - '0');
      n.decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return {};
    }
  }
  n.plain = count > 0;
  return n;
}

// value / 10^decimals to the nearest whole number, a half to the even
// neighbour; exact.
long long roundedQuotient(std::uint64_t value, int decimals) {
  std::uint64_t divisor = 1;
  for (int i = 0; i < decimals; ++i) divisor *= 10;
  std::uint64_t quotient = value / divisor;
  std::uint64_t twice = 2 * (value % divisor);
  if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) ++quotient;
  return static_cast<long long>(quotient);
}

// A value kept far from the limits of the whole-number arithmetic below;
// no answer comes near it.
constexpr double kValueLimit = 1e15;
double bounded(double value) { return std::fabs(value) < kValueLimit ? value : std::copysign(kValueLimit, value); }

// Up to eight bytes from `p` (not past `end`), the first in the lowest byte.
inline std::uint64_t loadWord(const char* p, const char* end) {
  std::uint64_t word = 0;
  if (end - p >= 8) {
    std::memcpy(&word, p, 8);  // a constant size: one load
  } else {
    for (int i = 0; p + i < end; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return word;
  }
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The top bit of the first zero byte of `word` (and maybe of later bytes,
// which the callers never look at); 0 when no byte is zero.
inline std::uint64_t firstZeroByte(std::uint64_t word) {
  return (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
}

}  // namespace

void addTallies(Tallies& total, const Tallies& later) {
  for (long i = 1; i <= static_cast<long>(kTableCapacity); ++i) {
    QuestionTally& to = total.questions.at(i);
    const QuestionTally& from = later.questions.at(i);
    to.barQuarterTotal += from.barQuarterTotal;
    to.barCount += from.barCount;
    to.yesCount += from.yesCount;
    to.noCount += from.noCount;
    to.otherCount += from.otherCount;
    total.chosen.at(i) += later.chosen.at(i);
  }
  if (total.longLines.count == 0 && later.longLines.count > 0) total.longLines.first = total.lines + later.longLines.first;
  total.longLines.count += later.longLines.count;
  total.lines += later.lines;
}

AnalysisTally::FieldValue AnalysisTally::valueOf(std::string_view field) {
  FieldValue value;
  PlainNumber n = plainNumber(field);
  if (n.plain) {
    value.quarters = roundedQuotient(n.digits * 4, n.decimals);
    value.option = roundedQuotient(n.digits, n.decimals);
  } else {
    double number = readNumber(field);
    value.quarters = roundHalfEven(bounded(number) * 4);
    value.option = number > 0 ? roundHalfEven(bounded(number)) : 0;
  }
  value.yesNo = field == "1" ? 1 : field == "2" ? 2 : 0;
  return value;
}

AnalysisTally::AnalysisTally(const Questionnaire& questionnaire, const ResultsLayout& layout, Tallies& tallies)
    : chosen_(tallies.chosen),
      separator_(layout.separator),
      byte_(separator_.size() == 1 ? separator_[0] : '\0'),
      separatorBytes_(0x0101010101010101ull * static_cast<unsigned char>(byte_)),
      skip_(layout.leadingFields()),
      count_(questionnaire.questionCount()),
      cache_(std::make_unique<std::array<CacheEntry, std::size_t{1} << kCacheBits>>()) {
  if (count_ < 0) count_ = 0;
  if (count_ > static_cast<int>(positions_.size())) count_ = static_cast<int>(positions_.size());
  for (int q = 1; q <= count_; ++q) {
    Position& position = positions_[static_cast<std::size_t>(q - 1)];
    const Question& question = questionnaire.question(q);
    position.tally = &tallies.questions.at(q);
    position.kind = question.kind();
    position.optionCount = question.optionCount;
    if (position.kind == QuestionKind::options) {
      // Options outside the table count as "Other", as any number that
      // names no option of the question.
      bool inTable = OptionTable::holds(question.firstOption) &&
                     OptionTable::holds(static_cast<long>(question.firstOption) + question.optionCount - 1);
      if (inTable && question.optionCount > 0) position.firstOption = question.firstOption;
    }
  }
}

[[gnu::always_inline]] inline const AnalysisTally::FieldValue& AnalysisTally::lookUp(std::uint64_t key,
                                                                                  std::string_view field) {
  CacheEntry& entry = (*cache_)[(key * 0x9e3779b97f4a7c15ull) >> (64 - kCacheBits)];
  if (entry.key != key) {
    entry.key = key;
    entry.value = valueOf(field);
  }
  return entry.value;
}

[[gnu::always_inline]] inline void AnalysisTally::tally(const Position& position, const FieldValue& value) {
  QuestionTally& tally = *position.tally;
  switch (position.kind) {
    case QuestionKind::bar:
      // Answers are multiples of 0.25: kept exactly, in quarters.
      tally.barQuarterTotal += value.quarters;
      ++tally.barCount;
      break;
    case QuestionKind::yesNo:
      tally.yesCount += value.yesNo == 1;
      tally.noCount += value.yesNo == 2;
      break;
    case QuestionKind::options:
      // A number that names no option of this question is an own answer:
      // it never counts against another question's options.
      if (position.firstOption > 0 && value.option >= 1 && value.option <= position.optionCount)
        ++chosen_.at(position.firstOption + value.option - 1);
      else
        ++tally.otherCount;
      break;
    case QuestionKind::none:
      break;
  }
}

[[gnu::always_inline]] inline void AnalysisTally::finish(Cursor& c, const char* p, bool fieldsMayFollow) {
  c.done = true;
  c.unended = p != c.end && c.end[-1] != byte_;
  // More fields than the questions call for: rare, and counted the plain way.
  if (fieldsMayFollow && p != c.end)
    c.field += countFields(std::string_view(p, static_cast<std::size_t>(c.end - p)), separator_);
}

LineShape AnalysisTally::shapeOf(const Cursor& c, std::string_view line) const {
  LineShape shape;
  shape.line = line;
  shape.fields = c.field;
  shape.unended = c.unended;
  // The skipped leading fields: the first at the line's start, the second
  // after it and its separator.
  shape.known = std::min(skip_, c.field);
  if (shape.known >= 1) shape.lead[0] = line.substr(0, static_cast<std::size_t>(c.leadLength[0]));
  if (shape.known >= 2)
    shape.lead[1] = line.substr(static_cast<std::size_t>(c.leadLength[0]) + 1, static_cast<std::size_t>(c.leadLength[1]));
  return shape;
}

[[gnu::always_inline]] inline void AnalysisTally::step(Cursor& c) {
  if (c.done) return;
  const char* p = c.next;
  if (c.field == skip_ + count_ || p == c.end) {
    finish(c, p, true);
    return;
  }
  std::size_t length;
  std::uint64_t key = 0;
  auto room = static_cast<std::size_t>(c.end - p);
  if (*p == '"' && byte_ != '"') {
    // An own text: it may hold the separator.
    FieldSplitter quoted(std::string_view(p, room), separator_);
    std::string_view field = quoted.next();
    if (quoted.ended()) {
      finish(c, p, false);
      return;
    }
    length = field.size();
  } else {
    std::uint64_t word = loadWord(p, c.end);
    std::uint64_t hits = firstZeroByte(word ^ separatorBytes_);
    if (hits != 0) {
      length = static_cast<std::size_t>(std::countr_zero(hits)) / 8;
      if (length >= room) {  // only the zeros past the end
        finish(c, p, false);
        return;
      }
      key = (word & ((std::uint64_t{1} << (8 * length)) - 1)) | (std::uint64_t{length} << 56);
    } else if (std::uint64_t more = room > 8 ? firstZeroByte(loadWord(p + 8, c.end) ^ separatorBytes_) : 0;
               more != 0 && 8 + static_cast<std::size_t>(std::countr_zero(more)) / 8 < room) {
      // Up to 15 bytes, as a login name often is.
      length = 8 + static_cast<std::size_t>(std::countr_zero(more)) / 8;
    } else {
      const void* found = room > 16 ? std::memchr(p + 16, byte_, room - 16) : nullptr;
      if (found == nullptr) {
        finish(c, p, false);
        return;
      }
      length = static_cast<std::size_t>(static_cast<const char*>(found) - p);
    }
  }
  if (c.field >= skip_) {
    if (length > 0) {
      const Position& position = positions_[static_cast<std::size_t>(c.field - skip_)];
      std::string_view field(p, length);
      if (key != 0) {
        tally(position, lookUp(key, field));
      } else {
        tally(position, valueOf(field));
      }
    }
  } else {
    c.leadLength[c.field] = static_cast<int>(length);
  }
  ++c.field;
  c.next = p + length + 1;
}

LineShape AnalysisTally::tallySplit(std::string_view line) {
  FieldSplitter fields(line, separator_);
  for (int field = 0; field < skip_ + count_; ++field) {
    std::string_view text = fields.next();
    if (fields.ended()) break;
    if (field >= skip_ && !text.empty()) tally(positions_[static_cast<std::size_t>(field - skip_)], valueOf(text));
  }
  return ::shapeOf(line, separator_);
}

LineShape AnalysisTally::tallyLine(std::string_view line) {
  if (separator_.size() != 1) return tallySplit(line);
  Cursor c(line);
  while (!c.done) step(c);
  return shapeOf(c, line);
}

std::array<LineShape, 2> AnalysisTally::tallyLines(std::string_view first, std::string_view second) {
  if (separator_.size() != 1) return {tallySplit(first), tallySplit(second)};
  Cursor a(first);
  Cursor b(second);
  while (!a.done || !b.done) {
    step(a);
    step(b);
  }
  return {shapeOf(a, first), shapeOf(b, second)};
}
