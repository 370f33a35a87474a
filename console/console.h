#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "console/screen_model.h"
#include "console/terminal.h"

// The console the screens write to and read keys from: the screen model,
// a keyboard with type-ahead, and the hint trap.
//
// Output starts in teletype mode: text goes to the terminal as plain lines,
// so help screens and reports work in a pipe. The first clear or cursor
// positioning switches to screen mode, from which on the page on view is
// what the terminal shows.
//
// The hint trap: while armed, an F1 is taken out of the key stream at every
// console operation and key read, and the registered handler runs there. It
// never runs inside itself; an F1 that comes while it runs makes it run once
// more right after. Keys typed before the F1 wait for the interrupted
// screen; only keys typed after it reach the hint. An F1 typed before the
// trap was armed stays an ordinary key. The colours in force when the
// handler started are put back afterwards, so a screen interrupted halfway
// is finished in its own colours.
// Thrown by a key wait once the idle limit has passed without a key (see
// Console::setIdleLimit).
class IdleLimitReached : public std::runtime_error {
 public:
  IdleLimitReached() : std::runtime_error("no key came within the idle time") {}
};

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void setColours(int foreground, int background);
  // Moves the cursor and sets its visibility.
  void position(int row, int column, bool cursorVisible);
  void setCursorVisible(bool visible);
  // Writes cell text (see cell_text.h) at the cursor.
  void write(std::string_view text);
  void lineEnd();
  void writeLine(std::string_view text) { write(text); lineEnd(); }
  void clearScreen();
  void bell();
  void setWritePage(int page);
  void setViewPage(int page);

  // A key if one is waiting, without blocking.
  std::optional<Key> pollKey();
  // Blocks until a key is there; a key typed earlier returns at once.
  Key waitKey();
  // Blocks at most `timeout` for a key.
  std::optional<Key> waitKeyFor(std::chrono::milliseconds timeout);

  // While a limit is set, the time spent waiting with no key is counted
  // across every wait (waitKey, waitKeyFor, the hint's), and a key that
  // comes, F1 included, starts the count again; a wait that would go past
  // the limit ends there and throws IdleLimitReached. nullopt: waits last
  // as long as they are asked to. Setting a limit starts the count at 0.
  void setIdleLimit(std::optional<std::chrono::milliseconds> limit);

  // Drops every key typed so far: those waiting here (those held for a
  // screen the hint interrupted too) and those the terminal has not
  // delivered yet. Keys typed from now on count.
  void dropTypeAhead();

  // Ready for a new respondent after an interview that ended anywhere: the
  // hint trap disarmed with no run pending (the handler does not run), page
  // 0 written to and on view, no idle limit. Keys and cells stay.
  void startAfresh();

  // See Terminal::lockKeyboard: from now on no key breaks out of the run.
  void lockKeyboard() { terminal_.lockKeyboard(); }

  void armHintKey(std::function<void()> handler);
  void disarmHintKey();
  // How many keys the hint trap has looked at so far: its cost, which
  // grows with the keys typed, whatever operations they meet.
  std::size_t hintScanCost() const { return hintScanCost_; }

  // Sends the page on view to the terminal (only changed cells are sent).
  void flush();

  // Keeps a line for standard error until the terminal is given back (a
  // line written there while the screen is on view would land in it);
  // main writes them after restoring the terminal.
  void noteAfterwards(std::string line) { notesAfterwards_.push_back(std::move(line)); }
  const std::vector<std::string>& notesAfterwards() const { return notesAfterwards_; }

  bool screenMode() const { return screenMode_; }
  bool interactive() const { return terminal_.interactive(); }
  const ScreenModel& model() const { return model_; }

 private:
  void operation();  // every public operation starts here: the hint trap
  void fetch(std::optional<std::chrono::milliseconds> timeout);
  // fetch() for a key wait: no longer than the idle limit leaves.
  void waitForKeys(std::optional<std::chrono::milliseconds> timeout);
  void takeHintKeys();
  // The first key the trap has not looked at yet and may take.
  std::deque<Key>::iterator firstUnscanned();
  void runHintHandler();
  void enterScreenMode();
  std::optional<Key> popKey();

  Terminal& terminal_;
  ScreenModel model_;
  std::deque<Key> typeAhead_;
  std::deque<Key> heldForScreen_;  // typed before an F1, given back after the hint
  // The first ordinaryKeys_ keys of typeAhead_ came in while the hint key
  // was not armed: an F1 among them is an ordinary key.
  std::size_t ordinaryKeys_ = 0;
  // The first scannedKeys_ keys of typeAhead_ hold no F1 the trap may take:
  // each key is looked at once, not at every operation, so a long paste
  // costs in proportion to its length.
  std::size_t scannedKeys_ = 0;
  std::size_t hintScanCost_ = 0;
  bool screenMode_ = false;
  bool armed_ = false;
  bool inHandler_ = false;
  bool hintPending_ = false;
  std::function<void()> handler_;
  std::optional<std::chrono::milliseconds> idleLimit_;
  std::chrono::milliseconds idle_{0};  // waited with no key since the last one
  std::vector<std::string> notesAfterwards_;
};
