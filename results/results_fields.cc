#include "results/results_fields.h"

#include <cstdint>
#include <cstring>

std::string_view FieldSplitter::nextQuoted() {
  for (std::size_t quote = rest_.find('"', 1); quote != std::string_view::npos; quote = rest_.find('"', quote + 1)) {
    // Closed at the line end: the text runs on to it, and no separator
    // follows, so it is no field.
    if (quote + 1 == rest_.size()) return end();
    if (rest_.substr(quote + 1).starts_with(separator_)) return take(quote + 1);
  }
  // No closing quote: the field ends at the next separator.
  std::size_t found = separator_.empty() ? std::string_view::npos : rest_.find(separator_);
  return found == std::string_view::npos ? end() : take(found);
}

namespace {

// How many bytes of `bytes` are `byte`, eight bytes at a time.
int bytesEqualTo(std::string_view bytes, char byte) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(byte);
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  int count = 0;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    word ^= pattern;  // a zero byte where `byte` stood
    // The top bit of exactly the zero bytes, added up by one multiply.
    std::uint64_t zeros = ~(((word & kLow7) + kLow7) | word | kLow7);
    count += static_cast<int>(((zeros >> 7) * 0x0101010101010101ull) >> 56);
  }
  for (; p < end; ++p) count += *p == byte;
  return count;
}

}  // namespace

int countFields(std::string_view line, std::string_view separator) {
  if (separator.size() != 1) {
    FieldSplitter fields(line, separator);
    int count = 0;
    for (fields.next(); !fields.ended(); fields.next()) ++count;
    return count;
  }
  const char byte = separator[0];
  auto separatorsIn = [&](std::size_t from, std::size_t to) { return bytesEqualTo(line.substr(from, to - from), byte); };
  // With a quote as the separator no field begins with one.
  if (byte == '"') return separatorsIn(0, line.size());
  int count = 0;
  std::size_t at = 0;  // where a field begins
  for (;;) {
    std::size_t quote = line.find('"', at);
    if (quote == std::string_view::npos) return count + separatorsIn(at, line.size());
    // Every separator before the quote ends a plain field.
    count += separatorsIn(at, quote);
    std::size_t last = line.substr(at, quote - at).rfind(byte);
    std::size_t begin = last == std::string_view::npos ? at : at + last + 1;
    // The field that holds the quote, split as FieldSplitter splits it.
    FieldSplitter field(line.substr(begin), separator);
    std::string_view text = field.next();
    if (field.ended()) return count;
    ++count;
    at = begin + text.size() + 1;
  }
}

LineShape shapeOf(std::string_view line, std::string_view separator) {
  LineShape shape;
  shape.fields = countFields(line, separator);
  shape.unended = !line.empty() && !line.ends_with(separator);
  FieldSplitter splitter(line, separator);
  if (shape.fields >= 1) shape.first = splitter.next();
  if (shape.fields >= 2) shape.second = splitter.next();
  return shape;
}
