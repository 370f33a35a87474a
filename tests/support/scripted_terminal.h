#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

// The test terminal: keys come from a script, output is recorded.
//
// A scripted key arrives when the program waits for a key (a blocking or
// timed wait), one key per wait; a key added with ahead() was typed before
// the program looked, so it arrives at the very next console operation.
// An action in the script runs when a wait reaches it, as if time passed
// without a key. A wait for ever with the script used up throws
// ScriptExhausted, so a test never hangs.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

class ScriptedTerminal : public Terminal {
 public:
  // Each byte of `text` is one key ('\r' is RETURN, '\b' backspace).
  ScriptedTerminal& type(std::string_view text);
  // `text` as a UTF-8 terminal sends it: the keys the key decoder makes of
  // its bytes (a code page 437 byte for é, Key::typed for ł, € or ж).
  ScriptedTerminal& typeUtf8(std::string_view text);
  ScriptedTerminal& key(Key key);
  ScriptedTerminal& ahead(Key key);
  ScriptedTerminal& then(std::function<void()> action);
  bool scriptDone() const { return script_.empty(); }

  void teletype(std::string_view bytes) override { teletype_ += bytes; }
  void teletypeLineEnd() override { teletype_ += '\n'; }
  void present(const Page& page, bool cursorVisible) override;
  void bell() override { ++bells_; }
  std::vector<Key> readKeys(std::optional<std::chrono::milliseconds> timeout) override;
  bool interactive() const override { return true; }
  void lockKeyboard() override { keyboardLocked_ = true; }
  // The keys typed ahead (ahead()) at the front of the script go.
  void dropTypeAhead() override;
  bool keyboardLocked() const { return keyboardLocked_; }

  const std::string& teletypeOutput() const { return teletype_; }
  int bells() const { return bells_; }
  int presents() const { return presents_; }
  // The page as last presented (what a user would have seen).
  const Page& shown() const { return shown_; }
  bool shownCursorVisible() const { return shownCursor_; }

 private:
  struct Entry {
    Key key;
    bool ahead = false;
    std::function<void()> action;
  };
  std::deque<Entry> script_;
  std::string teletype_;
  int bells_ = 0;
  int presents_ = 0;
  int idleWaits_ = 0;
  Page shown_{};
  bool shownCursor_ = true;
  bool keyboardLocked_ = false;
};

// Snapshot helpers for screen tests.
// Columns `first` to `last` of row `row`.
std::string cellsText(const Page& page, int row, int first, int last);
// True when every cell from `first` to `last` on `row` has these colours.
bool hasColours(const Page& page, int row, int first, int last, int foreground, int background);
