#include "definition/line_fields.h"

#include "platform/upper_case.h"

std::string lineKeyword(std::string_view line) { return upperCase(line.substr(0, 3)); }

std::string_view fromColumn(std::string_view line, std::size_t column) {
  return line.size() < column ? std::string_view() : line.substr(column - 1);
}

std::string_view columns(std::string_view line, std::size_t column, std::size_t count) {
  return fromColumn(line, column).substr(0, count);
}
