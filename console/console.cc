#include "console/console.h"

#include <algorithm>

void Console::operation() {
  fetch(std::chrono::milliseconds(0));
  takeHintKeys();
  runHintHandler();
}

void Console::fetch(std::optional<std::chrono::milliseconds> timeout) {
  for (const Key& key : terminal_.readKeys(timeout)) typeAhead_.push_back(key);
}

void Console::takeHintKeys() {
  if (!armed_) return;
  auto f1 = std::remove(typeAhead_.begin(), typeAhead_.end(), keys::kF1);
  if (f1 != typeAhead_.end()) {
    typeAhead_.erase(f1, typeAhead_.end());
    hintPending_ = true;
  }
}

void Console::runHintHandler() {
  if (inHandler_ || !hintPending_ || !handler_) return;
  int foreground = model_.foreground();
  int background = model_.background();
  inHandler_ = true;
  try {
    while (hintPending_ && armed_) {
      hintPending_ = false;
      handler_();
    }
  } catch (...) {
    inHandler_ = false;
    throw;
  }
  inHandler_ = false;
  model_.setColours(foreground, background);
}

void Console::enterScreenMode() { screenMode_ = true; }

void Console::setColours(int foreground, int background) {
  operation();
  model_.setColours(foreground, background);
}

void Console::position(int row, int column, bool cursorVisible) {
  operation();
  enterScreenMode();
  model_.position(row, column);
  model_.setCursorVisible(cursorVisible);
}

void Console::setCursorVisible(bool visible) {
  operation();
  model_.setCursorVisible(visible);
}

void Console::write(std::string_view cp437) {
  operation();
  if (screenMode_) {
    model_.write(cp437);
  } else {
    terminal_.teletype(cp437);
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
  return key;
}

std::optional<Key> Console::pollKey() {
  operation();
  return popKey();
}

Key Console::waitKey() {
  operation();
  for (;;) {
    if (auto key = popKey()) return *key;
    flush();
    fetch(std::nullopt);
    takeHintKeys();
    runHintHandler();
  }
}

std::optional<Key> Console::waitKeyFor(std::chrono::milliseconds timeout) {
  operation();
  if (auto key = popKey()) return key;
  flush();
  fetch(timeout);
  takeHintKeys();
  runHintHandler();
  return popKey();
}

void Console::armHintKey(std::function<void()> handler) {
  operation();
  handler_ = std::move(handler);
  armed_ = true;
}

void Console::disarmHintKey() {
  operation();
  armed_ = false;
  hintPending_ = false;
}
