#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen_model.h"

// The device the console is shown on and typed at. The real one drives a
// terminal through terminfo; the test one records and replays.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Teletype output: plain text at the terminal's own cursor, before the
  // program has taken over the screen, in the locale's encoding. `text` is
  // cell text: each character shows as its glyph (or a stand-in the output
  // can show), none acts as a control character.
  virtual void teletype(std::string_view text) = 0;
  virtual void teletypeLineEnd() = 0;

  // Shows `page` at the top left of the terminal with the given cursor
  // visibility. The first call takes over the screen.
  virtual void present(const Page& page, bool cursorVisible) = 0;

  virtual void bell() = 0;

  // Waits at most `timeout` for keys (zero: only what is already there) and
  // returns those that arrived, in order; it returns no key only once the
  // whole timeout has passed. A nullopt timeout waits for ever: it returns
  // at least one key or throws (input gone).
  virtual std::vector<Key> readKeys(std::optional<std::chrono::milliseconds> timeout) = 0;

  // True when keys can be read at all (an interactive terminal).
  virtual bool interactive() const = 0;

  // From now on for the rest of the run, no key interrupts, quits, suspends
  // or pauses the program: the keys that would (Ctrl-C, Ctrl-\, Ctrl-Z, and
  // the flow-control keys Ctrl-S, Ctrl-Q) do nothing at all, not even count
  // as a key. Takes effect at once, before the first screen.
  virtual void lockKeyboard() = 0;

  // Drops every key typed so far that readKeys has not returned yet.
  virtual void dropTypeAhead() = 0;
};
