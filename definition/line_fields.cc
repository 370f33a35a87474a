/*
 * Cuts a line by character position, turning 1-based columns into counts of characters to skip.
 */
#include "definition/line_fields.h"

#include "console/cell_text.h"
#include "platform/upper_case.h"

std::string lineKeyword(std::string_view line) { return upperCase(firstCharacters(line, 3)); }

std::string_view fromColumn(std::string_view line, std::size_t column) {
  // Column 0 gives the whole line; taking 1 from it would wrap round to a huge unsigned number.
  return column < 1 ? line : fromCharacter(line, column - 1);
}

std::string_view columns(std::string_view line, std::size_t column, std::size_t count) {
  return firstCharacters(fromColumn(line, column), count);
}
