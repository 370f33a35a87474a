#include "results/results_fields.h"

#include <cstdint>

std::string_view FieldSplitter::nextQuoted() {
  // Once a quoted field found no closing quote, no later one can: the rest
  // of the line only gets shorter. Looking again would make a line of many
  // unclosed quotes take time in the square of its length.
  if (unclosed_) return beforeNextSeparator();
  for (std::size_t quote = rest_.find('"', 1); quote != std::string_view::npos; quote = rest_.find('"', quote + 1)) {
    // Closed at the line end: the text runs on to it, and no separator
    // follows, so it is no field.
    if (quote + 1 == rest_.size()) return end();
    if (rest_.substr(quote + 1).starts_with(separator_)) return take(quote + 1);
  }
  // No closing quote: the field ends at the next separator.
  unclosed_ = true;
  return beforeNextSeparator();
}

std::string_view FieldSplitter::beforeNextSeparator() {
  std::size_t found = separator_.empty() ? std::string_view::npos : rest_.find(separator_);
  return found == std::string_view::npos ? end() : take(found);
}

namespace {

// How often `byte` stands in `text`, eight bytes at a time: a byte equal
// to it is a zero byte of word ^ pattern, found exactly (no borrow runs
// from one byte into the next), its top bit set; one multiplication adds
// the eight bits up.
int countByte(std::string_view text, char byte) {
  const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(byte);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  int count = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    std::uint64_t t = word ^ pattern;
    std::uint64_t hits = ~(((t & kLow7) + kLow7) | t | kLow7) >> 7;
    count += static_cast<int>((hits * 0x0101010101010101ull) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == byte;
  return count;
}

}  // namespace

int splitFieldCount(std::string_view line, std::string_view separator) {
  FieldSplitter fields(line, separator);
  int count = 0;
  while (!fields.next().empty() || !fields.ended()) ++count;
  return count;
}

int countFields(std::string_view line, std::string_view separator) {
  if (separator.size() != 1 || separator[0] == '"') return splitFieldCount(line, separator);
  const char byte = separator[0];
  auto separators = [&](std::size_t from, std::size_t to) { return countByte(line.substr(from, to - from), byte); };
  int count = separators(0, line.size());
  // A separator inside an own text in quotes ends no field. Such a text
  // starts a field (the line's start, or right after a separator that
  // ended one) and runs to a quote followed by the separator.
  for (std::size_t open = line.find('"'); open != std::string_view::npos;) {
    if (open > 0 && line[open - 1] != byte) {
      open = line.find('"', open + 1);
      continue;
    }
    std::size_t close = line.find('"', open + 1);
    while (close != std::string_view::npos && close + 1 < line.size() && line[close + 1] != byte)
      close = line.find('"', close + 1);
    // Never closed: it ends at the next separator, as any field, and so
    // does every later one, since no quote after this one closes a field.
    if (close == std::string_view::npos) break;
    // Closed at the line's end: no separator follows, so from its start
    // on nothing is a field.
    if (close + 1 == line.size()) return count - separators(open, line.size());
    count -= separators(open + 1, close);
    open = line.find('"', close + 2);
  }
  return count;
}

LineShape shapeOf(std::string_view line, std::string_view separator) {
  LineShape shape;
  shape.line = line;
  shape.fields = countFields(line, separator);
  shape.unended = !line.empty() && !line.ends_with(separator);
  return shape;
}

std::string_view LineShape::leadingField(int index, std::string_view separator) const {
  if (index < known) return lead[index];
  if (index >= fields) return {};
  FieldSplitter splitter(line, separator);
  std::string_view field = splitter.next();
  return index == 0 ? field : splitter.next();
}
