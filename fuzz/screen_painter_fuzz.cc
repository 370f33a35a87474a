// The painter over arbitrary pages, cursors and notices, on the terminals
// this machine's terminfo knows: nothing but the terminal's own strings
// (cursor placement, colours, attributes, the line-drawing switch) and
// glyphs ever leaves it; no byte of a cell reaches the terminal as a
// control character; and where the terminal would scroll on writing its
// bottom-right cell (automatic margins that cannot be turned off), no glyph
// is ever written there, whatever the window's size.
//
// Input: byte 0 the terminal (bits 0 to 2) and UTF-8 (bit 3); then
// operations, each a byte naming it and the bytes it takes. A cell is any
// character, code page 437 glyph or not: whatever does not fill one cell
// must never be sent as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "console/cell_text.h"
#include "console/cp437.h"
#include "console/screen_painter.h"
#include "console/terminal_strings.h"

namespace {

// terminfo names to try; one that is not installed falls back to the
// plain ANSI strings.
const char* const kTerminals[] = {"xterm-256color", "linux", "vt100", "screen", "tmux-256color", "rxvt", "pcansi", "ansi"};

constexpr int kLongestNotice = 100;

struct Terminal {
  TerminalStrings strings;
  std::unordered_set<std::string> allowed;  // every string the terminal itself may be sent
  std::vector<std::size_t> lengths;         // their lengths, longest first
  std::unordered_map<std::string, std::pair<int, int>> places;  // cursor placements: row, column
};

// Where the terminal's cursor stands, as far as the output tells: 0 when
// not known.
struct Cursor {
  int row = 0, column = 0;
};

// The window the painter was told of.
struct Window {
  int rows = kRows, columns = kColumns;
};

Terminal describe(const char* name) {
  setenv("TERM", name, 1);
  Terminal t{TerminalStrings::load(-1), {}, {}, {}};
  const TerminalStrings& s = t.strings;
  for (const std::string* fixed : {&s.sgr0, &s.bold, &s.civis, &s.cnorm, &s.clear, &s.smacs, &s.rmacs, &s.enacs,
                                   &s.rmam, &s.smam, &s.insertCharacter})
    if (!fixed->empty()) t.allowed.insert(*fixed);
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      t.allowed.insert(s.cup(row, column));
      t.places[s.cup(row, column)] = {row, column};
    }
  // A notice in a tall, narrow window takes a row per word, past row 25.
  for (int row = kRows + 1; row <= kLongestNotice; ++row) {
    t.allowed.insert(s.cup(row, 1));
    t.places[s.cup(row, 1)] = {row, 1};
  }
  for (int colour = 0; colour < 16; ++colour) {
    t.allowed.insert(s.setaf(colour));
    t.allowed.insert(s.setab(colour));
  }
  t.allowed.insert("\n");  // the line end after row 25 when the painter lets go
  t.allowed.erase("");
  for (const std::string& a : t.allowed) t.lengths.push_back(a.size());
  std::sort(t.lengths.begin(), t.lengths.end(), std::greater<>());
  t.lengths.erase(std::unique(t.lengths.begin(), t.lengths.end()), t.lengths.end());
  return t;
}

const std::vector<Terminal>& terminals() {
  static const std::vector<Terminal> all = [] {
    std::vector<Terminal> list;
    for (const char* name : kTerminals) list.push_back(describe(name));
    return list;
  }();
  return all;
}

// The length of the UTF-8 character at the front of `s`, 0 when it is
// broken or a C1 control (U+0080 to U+009F).
std::size_t utf8Character(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  if (lead == 0xC2 && static_cast<unsigned char>(s[1]) < 0xA0) return 0;
  return length;
}

[[noreturn]] void finding(std::string_view at) {
  std::fprintf(stderr, "stray output at:");
  for (std::size_t i = 0; i < at.size() && i < 24; ++i) std::fprintf(stderr, " %02x", static_cast<unsigned char>(at[i]));
  std::fprintf(stderr, "\n");
  std::abort();
}

// A glyph goes to the cursor's cell, which must not be the one that
// scrolls the terminal; the cursor then moves on.
void glyphAt(const Terminal& t, const Window& w, Cursor& c, std::string_view out) {
  if (t.strings.lastCellScrolls && w.columns == kColumns && c.row == w.rows && c.column == kColumns) finding(out);
  if (c.column > 0) ++c.column;
  if (c.column > w.columns) c = {};  // the terminal's own business from here
}

// Every control byte of `out` starts one of the terminal's own strings;
// every other byte is a glyph: printable ASCII, or, when the output takes
// UTF-8, a character that fills one cell.
void check(const Terminal& t, bool utf8, std::string_view out, const Window& w = {}) {
  Cursor c;
  while (!out.empty()) {
    auto b = static_cast<unsigned char>(out[0]);
    if (b >= 0x20 && b < 0x7F) {
      glyphAt(t, w, c, out);
      out.remove_prefix(1);
      continue;
    }
    if (b >= 0x80) {
      std::size_t length = utf8 ? utf8Character(out) : 0;
      std::size_t at = 0;
      if (length == 0 || !isOneCell(nextCharacter(out, at))) finding(out);
      glyphAt(t, w, c, out);
      out.remove_prefix(length);
      continue;
    }
    std::size_t taken = 0;
    for (std::size_t length : t.lengths)
      if (length <= out.size() && t.allowed.count(std::string(out.substr(0, length))) != 0) {
        taken = length;
        break;
      }
    if (taken == 0) finding(out);
    std::string string(out.substr(0, taken));
    if (auto place = t.places.find(string); place != t.places.end()) {
      c = {place->second.first, place->second.second};
    } else if (string == t.strings.clear) {
      c = {1, 1};
    } else if (string == "\n") {
      c = {};
    }
    out.remove_prefix(taken);
  }
}

struct Input {
  std::string_view bytes;
  std::uint8_t next() {
    if (bytes.empty()) return 0;
    auto b = static_cast<std::uint8_t>(bytes[0]);
    bytes.remove_prefix(1);
    return b;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Terminal& terminal = terminals()[data[0] % 8];
  bool utf8 = (data[0] & 8) != 0;
  GlyphEncoder glyphs(utf8, terminal.strings.acsc);
  ScreenPainter painter(terminal.strings, glyphs);
  Input in{std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)};
  Page page;
  Window window;
  check(terminal, utf8, painter.takeOver());
  while (!in.bytes.empty()) {
    switch (in.next() % 5) {
      case 0: {  // change some cells, place the cursor, paint
        int cells = in.next() % 64;
        for (int i = 0; i < cells; ++i) {
          int offset = (in.next() << 8 | in.next()) % (kRows * kColumns);
          Cell& cell = page.at(offset / kColumns + 1, offset % kColumns + 1);
          // A code page 437 glyph, or any code point at all (wide, zero
          // width, control, past U+10FFFF).
          std::uint8_t kind = in.next();
          cell.ch = kind & 1 ? cp437ToUnicode(in.next())
                             : static_cast<char32_t>((kind >> 1) << 16 | in.next() << 8 | in.next()) % 0x120000;
          std::uint8_t colours = in.next();
          cell.foreground = colours & 15;
          cell.background = (colours >> 4) & 7;
        }
        page.cursorRow = 1 + in.next() % kRows;
        page.cursorColumn = 1 + in.next() % (kColumns + 1);
        check(terminal, utf8, painter.paint(page, (in.next() & 1) != 0), window);
        break;
      }
      case 1: {  // the too-small notice, in a window of any width
        std::string text;
        for (int n = in.next() % kLongestNotice; n > 0; --n) text += static_cast<char>(in.next());
        check(terminal, utf8, painter.notice(text, in.next() % 100), window);
        break;
      }
      case 2:
        check(terminal, utf8, painter.takeOver());
        break;
      case 3:  // the window's size: the usual ones, and any other
        window.rows = in.next() & 1 ? kRows - (in.next() & 1) : 1 + in.next() % kLongestNotice;
        window.columns = in.next() & 1 ? kColumns : 1 + in.next() % 120;
        painter.setWindow(window.rows, window.columns);
        break;
      default:
        check(terminal, utf8, painter.release());
        break;
    }
  }
  return 0;
}
