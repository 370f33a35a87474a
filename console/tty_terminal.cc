#include "console/tty_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

// Placeholder until the terminal layer is built: teletype output only.
struct TtyTerminal::State {};

TtyTerminal::TtyTerminal() = default;
TtyTerminal::~TtyTerminal() { finish(); }
void TtyTerminal::teletype(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
void TtyTerminal::present(const Page&, bool) { throw std::logic_error("not built yet"); }
void TtyTerminal::teletypeLineEnd() { std::fputc('\n', stdout); }
void TtyTerminal::bell() {}
std::vector<Key> TtyTerminal::readKeys(std::optional<std::chrono::milliseconds>) {
  throw std::logic_error("not built yet");
}
bool TtyTerminal::interactive() const { return isatty(0) && isatty(1); }
void TtyTerminal::finish() { std::fflush(stdout); }
