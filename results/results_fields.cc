#include "results/results_fields.h"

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
