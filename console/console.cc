/*
 * Sends output to the terminal or the screen model and passes keys through one queue. fetch()
 * appends what the terminal delivers, takeHintKeys() pulls out an F1 the trap may take,
 * runHintHandler() runs the handler, and popKey() hands out the front key. ordinaryKeys_ and
 * scannedKeys_ both count from the front of typeAhead_, so code that adds or removes keys there
 * has to adjust them too.
 */
#include "console/console.h"

#include <algorithm>

void Console::operation() {
  fetch(std::chrono::milliseconds(0));
  takeHintKeys();
  runHintHandler();
}

void Console::fetch(std::optional<std::chrono::milliseconds> timeout) {
  std::vector<Key> keys = terminal_.readKeys(timeout);
  if (!keys.empty()) idle_ = std::chrono::milliseconds(0);
  typeAhead_.insert(typeAhead_.end(), keys.begin(), keys.end());
  // With the trap off, the whole queue becomes ordinary: x and F1 fetched before arming make the
  // count 2, and a later scan starts at the third key.
  if (!armed_) ordinaryKeys_ = typeAhead_.size();
}

// A terminal returns no key only once the whole timeout has passed, so the
// idle time is the sum of the waits that came back empty.
void Console::waitForKeys(std::optional<std::chrono::milliseconds> timeout) {
  if (!idleLimit_) {
    fetch(timeout);
    return;
  }
  // With a limit of 3000 ms and 2000 ms already idle, 1000 ms are left, and even a wait without a
  // timeout asks for no more.
  std::chrono::milliseconds left = *idleLimit_ - idle_;
  std::chrono::milliseconds wait = timeout ? std::min(*timeout, left) : left;
  std::size_t before = typeAhead_.size();
  fetch(wait);
  if (typeAhead_.size() > before) return;
  idle_ += wait;
  if (idle_ >= *idleLimit_) throw IdleLimitReached();
}

std::deque<Key>::iterator Console::firstUnscanned() {
  return typeAhead_.begin() + static_cast<std::ptrdiff_t>(std::max(ordinaryKeys_, scannedKeys_));
}

void Console::takeHintKeys() {
  if (!armed_) return;
  auto from = firstUnscanned();
  hintScanCost_ += static_cast<std::size_t>(typeAhead_.end() - from);
  if (inHandler_) {
    // F1 while the hint runs: remembered, for one more run afterwards.
    auto f1 = std::remove(from, typeAhead_.end(), keys::kF1);
    // Tested before the erase, which invalidates f1; several F1s set the one flag and so give one
    // more run.
    if (f1 != typeAhead_.end()) hintPending_ = true;
    typeAhead_.erase(f1, typeAhead_.end());
    scannedKeys_ = typeAhead_.size();
    return;
  }
  auto f1 = std::find(from, typeAhead_.end(), keys::kF1);
  if (f1 == typeAhead_.end()) {
    scannedKeys_ = typeAhead_.size();
    return;
  }
  // Keys typed before the F1 belong to the interrupted screen and wait for
  // it; those after it belong to the hint.
  heldForScreen_.insert(heldForScreen_.end(), typeAhead_.begin(), f1);
  // Right, Right, F1, x leaves only x here for the hint; a second F1 behind it stays queued until
  // the handler's own operations scan it.
  typeAhead_.erase(typeAhead_.begin(), f1 + 1);
  ordinaryKeys_ = 0;
  scannedKeys_ = 0;
  hintPending_ = true;
}

void Console::runHintHandler() {
  if (inHandler_ || !hintPending_) return;
  int foreground = model_.foreground();
  int background = model_.background();
  inHandler_ = true;
  try {
    while (hintPending_ && armed_ && handler_) {
      // Cleared before the call, so an F1 taken during the handler sets it again and the loop goes
      // round.
      hintPending_ = false;
      handler_();
    }
  } catch (...) {
    inHandler_ = false;
    throw;
  }
  inHandler_ = false;
  hintPending_ = false;
  // The held keys hold no F1 taken by the trap, so they stay ordinary.
  typeAhead_.insert(typeAhead_.begin(), heldForScreen_.begin(), heldForScreen_.end());
  ordinaryKeys_ += heldForScreen_.size();
  scannedKeys_ += heldForScreen_.size();
  heldForScreen_.clear();
  model_.setColours(foreground, background);
}

void Console::enterScreenMode() { screenMode_ = true; }

void Console::setColours(int foreground, int background) {
  operation();
  model_.setColours(foreground, background);
}

void Console::position(int row, int column, bool cursorVisible) {
  // The hint runs before the cursor moves, since runHintHandler() puts back the colours but no
  // cursor position.
  operation();
  enterScreenMode();
  model_.position(row, column);
  model_.setCursorVisible(cursorVisible);
}

void Console::setCursorVisible(bool visible) {
  operation();
  model_.setCursorVisible(visible);
}

void Console::write(std::string_view text) {
  operation();
  if (screenMode_) {
    model_.write(text);
  } else {
    terminal_.teletype(text);
  }
}

void Console::lineEnd() {
  operation();
  if (screenMode_) {
    model_.lineEnd();
  } else {
    terminal_.teletypeLineEnd();
  }
}

void Console::clearScreen() {
  operation();
  enterScreenMode();
  model_.clear();
}

void Console::bell() {
  operation();
  flush();
  terminal_.bell();
}

void Console::setWritePage(int page) {
  operation();
  model_.setWritePage(page);
}

void Console::setViewPage(int page) {
  operation();
  model_.setViewPage(page);
}

void Console::flush() {
  if (screenMode_) terminal_.present(model_.visiblePage(), model_.cursorVisible());
}

std::optional<Key> Console::popKey() {
  if (typeAhead_.empty()) return std::nullopt;
  Key key = typeAhead_.front();
  typeAhead_.pop_front();
  if (ordinaryKeys_ > 0) --ordinaryKeys_;
  if (scannedKeys_ > 0) --scannedKeys_;
  return key;
}

std::optional<Key> Console::pollKey() {
  operation();
  return popKey();
}

Key Console::waitKey() {
  operation();
  // A wait may bring only an F1, which the trap removes, so the loop flushes and waits again until
  // a key is left.
  for (;;) {
    if (auto key = popKey()) return *key;
    flush();
    waitForKeys(std::nullopt);
    takeHintKeys();
    runHintHandler();
  }
}

std::optional<Key> Console::waitKeyFor(std::chrono::milliseconds timeout) {
  operation();
  if (auto key = popKey()) return key;
  flush();
  waitForKeys(timeout);
  takeHintKeys();
  runHintHandler();
  return popKey();
}

// Keys still waiting in the terminal when the trap is armed are taken by it
// at the next operation.
void Console::armHintKey(std::function<void()> handler) {
  handler_ = std::move(handler);
  armed_ = true;
}

void Console::disarmHintKey() {
  // An F1 already typed still reaches the handler here, before the trap goes off.
  operation();
  armed_ = false;
  hintPending_ = false;
}

void Console::setIdleLimit(std::optional<std::chrono::milliseconds> limit) {
  idleLimit_ = limit;
  idle_ = std::chrono::milliseconds(0);
}

void Console::dropTypeAhead() {
  terminal_.dropTypeAhead();
  typeAhead_.clear();
  heldForScreen_.clear();
  // Counts left above zero would put firstUnscanned() past the end of the empty queue.
  ordinaryKeys_ = 0;
  scannedKeys_ = 0;
}

void Console::startAfresh() {
  armed_ = false;
  hintPending_ = false;
  inHandler_ = false;
  handler_ = nullptr;
  model_.setWritePage(0);
  model_.setViewPage(0);
  setIdleLimit(std::nullopt);
}
