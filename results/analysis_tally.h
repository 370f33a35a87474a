#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "definition/questionnaire.h"
#include "results/results_fields.h"
#include "results/results_layout.h"

// The counts of the analysis, by the positions of the questionnaire's
// tables. They never wrap: the bar total is kept exactly, in quarters,
// because every bar answer is a multiple of 0.25, and in 128 bits, which
// no file of answers (each at most 4e15 quarters) can fill, so the
// totals of the pieces of a file add up to the total of the whole in any
// order.
struct QuestionTally {
  __int128 barQuarterTotal = 0;
  long long barCount = 0;
  long long yesCount = 0;
  long long noCount = 0;
  long long otherCount = 0;
};
// Lines of the results file longer than any results line can be
// (TextLines::kLineCap): only their start was tallied.
struct LongLines {
  long long count = 0;
  long first = 0;  // the number of the first, counted from 1
};
struct Tallies {
  Table<QuestionTally, kTableCapacity> questions;  // by question position
  Table<long long, kTableCapacity> chosen;         // by option record: times chosen
  LongLines longLines;
  long lines = 0;  // the lines read, counted as LongLines counts them
};

// Adds the tallies `later`, of the lines that follow those of `total` in
// the file, to `total`, as if `total` had counted them too.
void addTallies(Tallies& total, const Tallies& later);

// Tallies results lines into `Tallies`, one line at a time. It keeps nothing of a line, so its
// memory does not grow with the file.
//
// This is the hot path of a report over a large file. Fields are split as
// FieldSplitter splits them, the separator looked for in eight bytes at
// once; what a short field means is worked out once per distinct text and
// then looked up, since a results file holds only a few dozen distinct
// answers; and two lines are read side by side, so that the search for the
// next field of one does not wait for the other.
class AnalysisTally {
 public:
  // Reads the question types and the leading fields to skip (/N, /T) once;
  // the counts go into `tallies`, which must outlive this.
  AnalysisTally(const Questionnaire& questionnaire, const ResultsLayout& layout, Tallies& tallies);

  // Adds the answers of one results line (without its line end) to the
  // tallies: a bar field to its total and count, "1" or "2" to yes or no,
  // an option number to that option, anything else non-empty of an options
  // question to its "Other"; empty fields and fields past the last
  // separator count for nothing. Returns normally, whatever the bytes.
  // Returns the line's shape, for the fit check: the tally splits the
  // line anyway.
  LineShape tallyLine(std::string_view line);
  // The same for two lines at once: the search for the next field of one
  // line overlaps with that of the other.
  std::array<LineShape, 2> tallyLines(std::string_view first, std::string_view second);

  // What a field means to each question type; it depends on its bytes only.
  // Reads nothing else.
  struct FieldValue {
    long long quarters = 0;  // bar: the numeric value, in quarters
    long long option = 0;    // options: the option number it names (rounded); 0 for none
    std::uint8_t yesNo = 0;  // 1 for exactly "1", 2 for exactly "2", else 0
  };
  static FieldValue valueOf(std::string_view field);

 private:
  struct Position {
    QuestionKind kind = QuestionKind::none;
    QuestionTally* tally = nullptr;
    int optionCount = 0;
    int firstOption = 0;  // options questions: option 1, 0 when outside the table
  };
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
  static constexpr int kCacheBits = 10;
  struct CacheEntry {
    std::uint64_t key = kNoKey;  // the field's bytes and length
    FieldValue value;
  };

  // Where the reading of one line stands.
  struct Cursor {
    explicit Cursor(std::string_view line) : next(line.data()), end(line.data() + line.size()) {}
    const char* next;
    const char* end;
    int field = 0;  // fields done (once done: the fields of the line)
    bool done = false;
    bool unended = false;     // once done: text follows the last separator
    int leadLength[2] = {};  // the leading fields skipped (/N, /T)
  };
  void step(Cursor& cursor);
  // Ends the reading of a line at `p`, where more fields may follow (past
  // the questions), or none does.
  void finish(Cursor& cursor, const char* p, bool fieldsMayFollow);
  LineShape shapeOf(const Cursor& cursor, std::string_view line) const;
  // A line split field by field: for a separator of more than one byte
  // (a UTF-8 character), which the eight-byte search cannot look for.
  LineShape tallySplit(std::string_view line);

  const FieldValue& lookUp(std::uint64_t key, std::string_view field);
  void tally(const Position& position, const FieldValue& value);

  Table<long long, kTableCapacity>& chosen_;
  std::string separator_;         // as the file holds it
  char byte_;                     // the separator when it is one byte
  std::uint64_t separatorBytes_;  // that byte in every byte
  int skip_;                      // leading fields that are no answers
  int count_;                     // questions
  std::array<Position, kTableCapacity> positions_{};
  std::unique_ptr<std::array<CacheEntry, std::size_t{1} << kCacheBits>> cache_;
};
