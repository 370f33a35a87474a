#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How both definition readers take a line apart: a keyword is recognised by
// the line's first three characters, and every value stands in a fixed
// column, whatever is written between. Lines are cell text: columns count
// characters, never bytes.

// The first three characters of `line` (fewer when it is shorter) with a
// to z in capitals; nothing else changes.
std::string lineKeyword(std::string_view line);

// `line` from column `column` (1-based) on; empty when it is shorter.
std::string_view fromColumn(std::string_view line, std::size_t column);

// Columns `column` to `column` + `count` - 1 of `line`, as far as it goes.
std::string_view columns(std::string_view line, std::size_t column, std::size_t count);
