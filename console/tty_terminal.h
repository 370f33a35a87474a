#pragma once

#include <memory>

#include "console/terminal.h"

// The real terminal, driven through terminfo: raw keyboard input decoded
// into the program's key model, the page on view drawn at the top left
// with only the changed cells sent, and the terminal restored on every way
// out (normal end, exception, signals).
//
// One per process: the signal handlers restore the terminal through
// process-wide state.
class TtyTerminal : public Terminal {
 public:
  TtyTerminal();
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  void teletype(std::string_view text) override;
  void teletypeLineEnd() override;
  void present(const Page& page, bool cursorVisible) override;
  void bell() override;
  std::vector<Key> readKeys(std::optional<std::chrono::milliseconds> timeout) override;
  bool interactive() const override;
  // Besides what Terminal says: SIGINT, SIGQUIT and SIGTSTP are ignored
  // (the keyboard is not the only way to send them), and SIGTERM and SIGHUP,
  // which now only the operator sends, end the program with status 0 (an
  // end that was asked for) after giving the terminal back.
  void lockKeyboard() override;
  void dropTypeAhead() override;

  // Leaves the last screen standing and gives the terminal back in its
  // normal modes. Safe to call more than once; the destructor calls it.
  void finish();

  // 0, or the errno of the first write of plain text to standard output
  // that failed (a report, a check or a help text sent to a full disk, a
  // screen written as text without a terminal); what followed it was lost.
  int outputError() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
