/*
 * Classifies a separator by comparing its single character with fixed ones, keeping no state.
 */
#include "definition/results_separator.h"

std::optional<SeparatorClash> separatorClash(std::string_view separator) {
  // Empty text returns here, so separator[0] below exists.
  if (separator.size() != 1) return std::nullopt;
  char c = separator[0];
  if (c == '"') return SeparatorClash::otherQuotes;
  if (c >= '0' && c <= '9') return SeparatorClash::digits;
  if (c == '.') return SeparatorClash::barPoint;
  if (c == ':') return SeparatorClash::timeColon;
  return std::nullopt;
}
