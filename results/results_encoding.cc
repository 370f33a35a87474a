#include "results/results_encoding.h"

TextEncoding resultsEncoding(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  if (definitionOwn) return *definitionOwn;
  return ownEncoding(results).value_or(TextEncoding::utf8);
}

bool resultsEncodingConflicts(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  return definitionOwn == TextEncoding::utf8 && ownEncoding(results) == TextEncoding::cp437;
}
