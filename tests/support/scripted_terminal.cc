/*
 * Plays a queue of scripted entries to the program under test. The typing methods append at the
 * back and readKeys takes from the front, so call order is arrival order. present keeps only the
 * latest page, for a test to inspect afterwards.
 */
#include "tests/support/scripted_terminal.h"

#include "console/key_decoder.h"

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text) key(Key::byte(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::typeUtf8(std::string_view text) {
  KeyDecoder decoder(true);
  for (const Key& k : decoder.feed(text)) key(k);
  // The text may end inside a sequence, such as a lone escape; timeout() hands over what is still
  // held.
  for (const Key& k : decoder.timeout()) key(k);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::key(Key key) {
  script_.push_back(Entry{key, false, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::ahead(Key key) {
  script_.push_back(Entry{key, true, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::then(std::function<void()> action) {
  script_.push_back(Entry{{}, false, std::move(action)});
  return *this;
}

void ScriptedTerminal::present(const Page& page, bool cursorVisible) {
  shown_ = page;
  shownCursor_ = cursorVisible;
  ++presents_;
}

void ScriptedTerminal::dropTypeAhead() {
  while (!script_.empty() && script_.front().ahead) script_.pop_front();
}

std::vector<Key> ScriptedTerminal::readKeys(std::optional<std::chrono::milliseconds> timeout) {
  std::vector<Key> keys;
  // An ahead key queued behind a plain key stays put until that key is taken.
  while (!script_.empty() && script_.front().ahead) {
    keys.push_back(script_.front().key);
    script_.pop_front();
  }
  // A zero timeout is a poll: it gets ahead keys only and never throws.
  bool waits = !timeout || timeout->count() > 0;
  if (!keys.empty() || !waits) return keys;
  if (!script_.empty()) {
    Entry entry = std::move(script_.front());
    // Popped before the action runs, so the action can queue further entries itself.
    script_.pop_front();
    idleWaits_ = 0;
    if (entry.action) {
      entry.action();
    } else {
      keys.push_back(entry.key);
    }
    return keys;
  }
  // A timed wait with nothing left: time passes, but not for ever.
  if (timeout && ++idleWaits_ < 10000) return keys;
  // Timed waits on an empty script get here at the 10000th in a row.
  throw ScriptExhausted();
}


std::string cellsText(const Page& page, int row, int first, int last) {
  // Columns are 1-based and inclusive: 5 to 8 becomes substr(4, 4).
  return page.rowText(row).substr(first - 1, last - first + 1);
}

bool hasColours(const Page& page, int row, int first, int last, int foreground, int background) {
  for (int column = first; column <= last; ++column) {
    const Cell& cell = page.at(row, column);
    if (cell.foreground != foreground || cell.background != background) return false;
  }
  return true;
}
