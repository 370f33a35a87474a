#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "definition/run.h"

// Tallies results lines into the analysis fields of the question and
// option records, one line at a time. It keeps nothing of a line, so its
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
  // Reads the question types and the leading fields to skip (/N, /T) once.
  explicit AnalysisTally(Run& run);

  void tallyLine(std::string_view line);
  // Tallies two lines at once: the search for the next field of one line
  // overlaps with that of the other.
  void tallyLines(std::string_view first, std::string_view second);

  // What a field means to each question type; it depends on its bytes only.
  struct FieldValue {
    long long quarters = 0;  // bar: the numeric value, in quarters
    long long option = 0;    // options: the option number it names (rounded); 0 for none
    std::uint8_t yesNo = 0;  // 1 for exactly "1", 2 for exactly "2", else 0
  };
  static FieldValue valueOf(std::string_view field);

 private:
  enum class Kind { kNone, kBar, kOptions, kYesNo };
  struct Position {
    Kind kind = Kind::kNone;
    Question* question = nullptr;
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
    const char* next;
    const char* end;
    int field = 0;  // fields done
    bool done = false;
  };
  void step(Cursor& cursor);

  const FieldValue& lookUp(std::uint64_t key, std::string_view field);
  void tally(const Position& position, const FieldValue& value);

  OptionTable& options_;
  char separator_;
  std::uint64_t separatorBytes_;  // the separator in every byte
  int skip_;                      // leading fields that are no answers
  int count_;                     // questions
  std::array<Position, kTableCapacity> positions_{};
  std::unique_ptr<std::array<CacheEntry, std::size_t{1} << kCacheBits>> cache_;
};
