#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cell text: the form every text of the program takes once it has been
// read, whatever the encoding of the file it came from. It is UTF-8,
// composed (NFC), and every character of it fills exactly one screen cell,
// so counting characters counts columns. Code 0 (U+0000) is the DOS code 0:
// it fills a cell and shows as a blank.
//
// These operations also take text that breaks those rules (they never
// fail); what cannot be decoded counts as one `?` character per byte.

inline constexpr char32_t kReplacementCell = U'?';

// True when `c` fills exactly one cell on a terminal: not two cells wide
// (CJK, most emoji), not zero wide (combining marks, joiners, variation
// selectors), not a control or format character, not unassigned or private.
// Code 0 counts as one cell (a blank).
bool isOneCell(char32_t c);

// `c` when it fills one cell, else `?`.
char32_t cellCharacter(char32_t c);

// The character that starts at byte `pos` of `text`, and moves `pos` past
// it; `pos` must be below text.size(). A byte that starts no valid UTF-8
// sequence gives `?` and moves one byte.
char32_t nextCharacter(std::string_view text, std::size_t& pos);

// Calls `visit(c)` for every character of `text`, in order.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit&& visit) {
  for (std::size_t pos = 0; pos < text.size();) visit(nextCharacter(text, pos));
}

// Appends `c` to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The number of characters (cells) in `text`.
std::size_t characterCount(std::string_view text);

// The byte offset where character `index` (0-based) of `text` starts;
// text.size() when `text` has no more characters than `index`.
std::size_t characterOffset(std::string_view text, std::size_t index);

// The first `count` characters of `text` (all of it when it is shorter).
std::string_view firstCharacters(std::string_view text, std::size_t count);

// `text` from character `index` (0-based) on; empty when it is shorter.
std::string_view fromCharacter(std::string_view text, std::size_t index);

// Cell text of UTF-8 `text`: composed to NFC, each character that does
// not fill one cell replaced by `?`, each byte that is no valid UTF-8 by
// `?`. Plain ASCII passes through unchanged.
std::string toCellText(std::string_view text);

// `text` composed to NFC, characters kept as they are (invalid bytes
// become `?`): what the author wrote, for reporting what will not show.
std::u32string composedCharacters(std::string_view text);
