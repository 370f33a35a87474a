#include "results/results_fields.h"

#include <cstring>

std::string_view FieldSplitter::next() {
  if (ended_) return {};
  const char* data = rest_.data();
  std::size_t size = rest_.size();
  // With a quote as the separator no field can begin with one.
  if (size > 0 && data[0] == '"' && separator_ != '"') {
    for (std::size_t quote = rest_.find('"', 1); quote != std::string_view::npos;
         quote = rest_.find('"', quote + 1)) {
      if (quote + 1 == size) {
        // Closed at the line end: the text runs on to it, and no separator
        // follows, so it is no field.
        ended_ = true;
        rest_ = {};
        return {};
      }
      if (data[quote + 1] == separator_) {
        std::string_view field = rest_.substr(0, quote + 1);
        rest_.remove_prefix(quote + 2);
        return field;
      }
    }
  }
  const void* found = size == 0 ? nullptr : std::memchr(data, separator_, size);
  if (found == nullptr) {
    ended_ = true;
    rest_ = {};
    return {};
  }
  std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - data);
  std::string_view field = rest_.substr(0, length);
  rest_.remove_prefix(length + 1);
  return field;
}
