/*
 * Looks up the terminal's control strings by terminfo capability name and keeps them as plain
 * strings, an empty one standing for a capability that is missing. load() fills the struct while
 * the entry opened by setupterm() is current, so each lookup has to come before del_curterm().
 * cup(), setaf() and setab() later expand the stored patterns through tiparm(). When terminfo
 * gives no entry, or one without cup, ansi() supplies fixed strings instead.
 */
#include "console/terminal_strings.h"

#include <utility>

// term.h defines macros with common names (lines, columns, ...), so it
// comes last and only here.
#include <term.h>

namespace {

// terminfo key names and the keys they stand for.
const std::pair<const char*, Key> kKeyCapabilities[] = {
    {"kf1", keys::kF1},       {"kf2", keys::kF2},       {"kf3", keys::kF3},     {"kf4", keys::kF4},
    {"kf5", keys::kF5},       {"kf6", keys::kF6},       {"kf7", keys::kF7},     {"kf8", keys::kF8},
    {"kf9", keys::kF9},       {"kf10", keys::kF10},     {"kf11", keys::kF11},   {"kf12", keys::kF12},
    {"kcub1", keys::kLeft},   {"kcuf1", keys::kRight},  {"kcuu1", keys::kUp},   {"kcud1", keys::kDown},
    {"khome", keys::kHome},   {"kend", keys::kEnd},     {"kpp", keys::kPageUp}, {"knp", keys::kPageDown},
    {"kich1", keys::kInsert}, {"kdch1", keys::kDelete}, {"kent", keys::kReturn}, {"kbs", keys::kBackspace},
};

// Drops each complete group, so "\x1b[2J$<50>" gives "\x1b[2J"; a "$<" that is never closed stays
// as ordinary text.
std::string withoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr() returns -1 for a name that is no string capability and null for one the terminal
  // lacks; neither can be read as text.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return withoutPadding(value);
}

std::string format(const std::string& pattern, int a, int b = 0) {
  if (pattern.empty()) return "";
  const char* text = tiparm(pattern.c_str(), a, b);
  return text == nullptr ? "" : text;
}

}  // namespace

// terminfo counts positions from 0, and %i in the pattern adds the 1 back: with ansi()'s pattern,
// cup(5, 10) passes 4 and 9 and yields "\x1b[5;10H".
std::string TerminalStrings::cup(int row, int column) const { return format(cupFormat, row - 1, column - 1); }
std::string TerminalStrings::setaf(int colour) const { return format(setafFormat, colour); }
std::string TerminalStrings::setab(int colour) const { return format(setabFormat, colour); }

TerminalStrings TerminalStrings::ansi() {
  TerminalStrings s;
  s.cupFormat = "\x1b[%i%p1%d;%p2%dH";
  s.setafFormat = "\x1b[3%p1%dm";
  s.setabFormat = "\x1b[4%p1%dm";
  s.sgr0 = "\x1b[m";
  s.bold = "\x1b[1m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?25h";
  s.clear = "\x1b[H\x1b[2J";
  s.colours = 8;
  return s;
}

TerminalStrings TerminalStrings::load(int fd) {
  int error = 0;
  // Given an error pointer, setupterm() returns on failure; with a null one it would print a
  // message and end the program.
  if (setupterm(nullptr, fd, &error) != 0) return ansi();  // ERR: unknown terminal
  TerminalStrings s;
  s.cupFormat = capability("cup");
  if (s.cupFormat.empty()) {  // a terminal that cannot place the cursor
    del_curterm(cur_term);
    TerminalStrings none = ansi();
    none.canPlaceCursor = false;
    return none;
  }
  s.setafFormat = capability("setaf");
  s.setabFormat = capability("setab");
  s.sgr0 = capability("sgr0");
  s.bold = capability("bold");
  s.civis = capability("civis");
  s.cnorm = capability("cnorm");
  s.clear = capability("clear");
  s.smacs = capability("smacs");
  s.rmacs = capability("rmacs");
  s.enacs = capability("enacs");
  s.acsc = capability("acsc");
  // The set is usable only if it can be switched both on and off; an empty acsc makes
  // ScreenPainter::usesLineDrawing() false.
  if (s.smacs.empty() || s.rmacs.empty()) s.acsc.clear();
  if (tigetflag("am") == 1 && tigetflag("xenl") != 1) {
    s.rmam = capability("rmam");
    s.smam = capability("smam");
    if (s.rmam.empty() || s.smam.empty()) {
      s.rmam.clear();
      s.smam.clear();
      s.lastCellScrolls = true;
    }
  }
  s.insertCharacter = capability("ich1");
  if (s.insertCharacter.empty()) s.insertCharacter = format(capability("ich"), 1);
  int colours = tigetnum("colors");
  s.colours = colours > 0 ? colours : 0;
  if (s.setafFormat.empty() || s.setabFormat.empty()) s.colours = 0;
  for (const auto& [name, key] : kKeyCapabilities) {
    std::string bytes = capability(name);
    if (!bytes.empty()) s.keys.push_back({bytes, key});
  }
  del_curterm(cur_term);
  return s;
}
