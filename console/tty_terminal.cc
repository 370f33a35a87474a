#include "console/tty_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/screen_painter.h"
#include "console/terminal_strings.h"
#include "console/unicode_glyphs.h"

namespace {

constexpr int kIn = 0;
constexpr int kOut = 1;
constexpr int kEscapeTimeoutMs = 25;
// The program never writes row 25 (it only takes the colour of a clear),
// so a window of 80 x 24, the size most terminals open with, holds it all.
constexpr int kNeededRows = kRows - 1;

// ---------------------------------------------------------------------------
// Signal side. The handlers can take no arguments, so what they need lives
// here: the saved terminal modes and the bytes that leave the screen as
// finish() would. They only read it, with async-signal-safe calls.
// ---------------------------------------------------------------------------

struct ResetBytes {
  char bytes[512];
  std::size_t size;
};
ResetBytes gReset[2];
std::atomic<int> gResetIndex{0};
std::atomic<bool> gResetArmed{false};  // the screen is ours: write gReset
termios gSavedModes;
std::atomic<bool> gModesChanged{false};  // raw mode is on: put gSavedModes back
std::atomic<bool> gRepaint{false};        // continued or resized
std::atomic<int> gEndStatus{-1};           // >= 0: what an end signal exits with
std::atomic<int> gWakeFd{-1};              // write end of the self-pipe

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// 0, or the errno of the write that failed (the rest is not written).
int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

void restoreTerminalNow() {
  if (gResetArmed.load()) {
    const ResetBytes& reset = gReset[gResetIndex.load()];
    (void)writeAll(kOut, reset.bytes, reset.size);  // the terminal may be gone; nothing better to do
  }
  if (gModesChanged.load()) tcsetattr(kIn, TCSANOW, &gSavedModes);
}

void wake() {
  int fd = gWakeFd.load();
  if (fd >= 0) {
    char byte = 1;
    ssize_t ignored = write(fd, &byte, 1);  // a full pipe already wakes
    (void)ignored;
  }
}

// SIGINT (the interrupt key), SIGTERM, SIGHUP, SIGQUIT: the run ends at
// once, with the terminal given back; no results line is written.
void onEndSignal(int signal) {
  restoreTerminalNow();
  int status = gEndStatus.load();
  _exit(status >= 0 ? status : 128 + signal);
}

void onStopSignal(int) {
  int saved = errno;
  restoreTerminalNow();
  // Stop for real: the default action, with the signal let through.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Continued: the main flow re-enters raw mode and repaints.
  sigaction(SIGTSTP, &mine, nullptr);
  gRepaint.store(true);
  wake();
  errno = saved;
}

void onRepaintSignal(int) {
  int saved = errno;
  gRepaint.store(true);
  wake();
  errno = saved;
}

struct Handler {
  int signal;
  void (*handler)(int);
};
constexpr Handler kHandlers[] = {
    {SIGINT, onEndSignal},      {SIGTERM, onEndSignal},       {SIGHUP, onEndSignal},
    {SIGQUIT, onEndSignal},     {SIGTSTP, onStopSignal},      {SIGCONT, onRepaintSignal},
    {SIGWINCH, onRepaintSignal},
};
constexpr std::size_t kHandlerCount = sizeof kHandlers / sizeof kHandlers[0];

// What a locked keyboard takes away: the signals its keys would send.
constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP};

// The bytes of Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-S and Ctrl-Q, dropped by a locked
// keyboard together with whatever the terminal's own settings give those
// jobs.
const std::vector<std::uint8_t> kBreakKeyBytes = {3, 28, 26, 19, 17};
constexpr int kBreakKeySettings[] = {VINTR, VQUIT, VSUSP, VSTART, VSTOP};

// A terminal setting on one of these keys stays a key: the screens need them.
bool keyTheScreensUse(cc_t c) {
  return c == keys::kBackspaceCode || c == '\t' || c == '\n' || c == keys::kReturnCode || c == keys::kEscapeCode;
}

// ---------------------------------------------------------------------------
// Helpers.
// ---------------------------------------------------------------------------

bool localeIsUtf8() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8;
}

int elapsedMs(std::chrono::steady_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

}  // namespace

// ---------------------------------------------------------------------------
// The terminal.
// ---------------------------------------------------------------------------

struct TtyTerminal::State {
  State()
      : inputTty(isatty(kIn) == 1),
        outputTty(isatty(kOut) == 1),
        utf8(localeIsUtf8()),
        strings(inputTty || outputTty ? TerminalStrings::load(outputTty ? kOut : kIn) : TerminalStrings::ansi()),
        screenGlyphs(utf8, utf8 ? std::string() : strings.acsc),
        plainGlyphs(utf8),
        painter(strings, screenGlyphs),
        decoder(utf8, strings.keys) {}

  void installHandlers();
  void restoreHandlers();
  void ignoreKeyboardSignals();
  void enterRawMode();
  void leaveRawMode();
  struct WindowSize {
    int rows = kRows, columns = kColumns;  // as assumed when the system cannot tell
    bool operator==(const WindowSize&) const = default;
  };
  WindowSize windowSize() const;
  void draw(bool full);
  void publishReset();
  void drainWakePipe();
  void readAvailable(std::vector<Key>& keys);
  void writePlainScreen();

  const bool inputTty;
  const bool outputTty;
  const bool utf8;
  // Screens go to the terminal (else they come out as plain text at the end).
  bool showsScreens() const { return outputTty && strings.canPlaceCursor; }
  const TerminalStrings strings;
  const GlyphEncoder screenGlyphs;  // may use the line-drawing set
  const GlyphEncoder plainGlyphs;   // teletype and plain text: never
  ScreenPainter painter;
  KeyDecoder decoder;

  // Everything for standard output goes through here. The first failure of
  // plain text (teletype lines, a screen written as its rows of text) is
  // kept for outputError(); a screen on the terminal that fails to draw is
  // not: the terminal's own end (a hangup) tells of that.
  void send(const std::string& text, bool plain = false) {
    int error = writeAll(kOut, text.data(), text.size());
    if (plain && outputError == 0) outputError = error;
  }
  int outputError = 0;

  bool raw = false;
  bool keyboardLocked = false;
  bool tookOver = false;
  bool finished = false;
  bool noticeShown = false;  // the window is too small; keys are dropped
  WindowSize noticeSize;
  std::optional<Page> wanted;  // the page last presented
  bool wantedCursor = false;
  int wakeRead = -1;
  int wakeWrite = -1;
  struct sigaction oldActions[kHandlerCount] = {};
  bool installed[kHandlerCount] = {};
};

void TtyTerminal::State::installHandlers() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead = fds[0];
    wakeWrite = fds[1];
    gWakeFd.store(wakeWrite);
  }
  for (std::size_t i = 0; i < kHandlerCount; ++i) {
    struct sigaction action {};
    action.sa_handler = kHandlers[i].handler;
    sigemptyset(&action.sa_mask);
    for (const Handler& h : kHandlers) sigaddset(&action.sa_mask, h.signal);
    // File reads elsewhere must not fail on a stop or a resize. poll() is
    // never restarted, and the self-pipe covers a signal just before it.
    action.sa_flags = SA_RESTART;
    if (sigaction(kHandlers[i].signal, nullptr, &oldActions[i]) != 0) continue;
    // A signal the parent set to be ignored stays ignored (a background job).
    if (oldActions[i].sa_handler == SIG_IGN) continue;
    installed[i] = sigaction(kHandlers[i].signal, &action, nullptr) == 0;
  }
}

void TtyTerminal::State::ignoreKeyboardSignals() {
  for (std::size_t i = 0; i < kHandlerCount; ++i) {
    if (!installed[i]) continue;  // ignored by the parent already, or not ours
    for (int signal : kKeyboardSignals) {
      if (kHandlers[i].signal != signal) continue;
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(signal, &ignore, nullptr);
    }
  }
}

void TtyTerminal::State::restoreHandlers() {
  for (std::size_t i = 0; i < kHandlerCount; ++i) {
    if (installed[i]) sigaction(kHandlers[i].signal, &oldActions[i], nullptr);
    installed[i] = false;
  }
  gWakeFd.store(-1);
  if (wakeRead >= 0) close(wakeRead);
  if (wakeWrite >= 0) close(wakeWrite);
  wakeRead = wakeWrite = -1;
}

// Keys one by one, unechoed; the interrupt and suspend keys keep working
// unless the keyboard is locked. TCSANOW, not TCSAFLUSH: keys typed ahead
// stay to be read.
void TtyTerminal::State::enterRawMode() {
  if (!inputTty) return;
  if (!gModesChanged.load()) {
    if (tcgetattr(kIn, &gSavedModes) != 0) return;
  }
  termios modes = gSavedModes;
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (keyboardLocked) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
  }
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  gModesChanged.store(true);
  if (tcsetattr(kIn, TCSANOW, &modes) == 0) raw = true;
}

void TtyTerminal::State::leaveRawMode() {
  if (gModesChanged.load()) tcsetattr(kIn, TCSANOW, &gSavedModes);
  gModesChanged.store(false);
  raw = false;
}

TtyTerminal::State::WindowSize TtyTerminal::State::windowSize() const {
  winsize size {};
  if (ioctl(kOut, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_row, size.ws_col};
}

static std::string tooSmallNotice(int rows, int columns) {
  return "Window " + std::to_string(columns) + " x " + std::to_string(rows) + ", needs at least " +
         std::to_string(kColumns) + " x " + std::to_string(kNeededRows) + " characters: please enlarge it.";
}

// One write per update: the take-over (when full) and the changed cells,
// or the notice when the window is too small.
void TtyTerminal::State::draw(bool full) {
  std::string out;
  WindowSize size = windowSize();
  painter.setWindow(size.rows, size.columns);
  if (size.columns < kColumns || size.rows < kNeededRows) {
    if (!noticeShown || full || !(size == noticeSize))
      out = painter.notice(tooSmallNotice(size.rows, size.columns), size.columns);
    noticeShown = true;
    noticeSize = size;
  } else {
    if (full || noticeShown) out = painter.takeOver();
    noticeShown = false;
    if (wanted) out += painter.paint(*wanted, wantedCursor);
  }
  send(out);
  publishReset();
}

// The handlers' copy of release(), swapped in whole.
void TtyTerminal::State::publishReset() {
  std::string text = painter.release();
  int next = 1 - gResetIndex.load();
  std::size_t size = std::min(text.size(), sizeof gReset[next].bytes);
  std::memcpy(gReset[next].bytes, text.data(), size);
  gReset[next].size = size;
  gResetIndex.store(next);
  gResetArmed.store(true);
}

void TtyTerminal::State::drainWakePipe() {
  char buffer[64];
  while (wakeRead >= 0 && read(wakeRead, buffer, sizeof buffer) > 0) {
  }
}

void TtyTerminal::State::readAvailable(std::vector<Key>& keys) {
  char buffer[256];
  ssize_t n = read(kIn, buffer, sizeof buffer);
  if (n == 0) throw std::runtime_error("the terminal has gone: no more keyboard input");
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw std::runtime_error(std::string("reading the keyboard failed: ") + std::strerror(errno));
  }
  for (const Key& key : decoder.feed(std::string_view(buffer, static_cast<std::size_t>(n)))) keys.push_back(key);
  // A lone ESC, or a sequence cut between two reads: give the rest a
  // moment to arrive before deciding.
  while (decoder.pending()) {
    pollfd in{kIn, POLLIN, 0};
    int ready = poll(&in, 1, kEscapeTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      for (const Key& key : decoder.timeout()) keys.push_back(key);
      break;
    }
    n = read(kIn, buffer, sizeof buffer);
    if (n <= 0) {
      for (const Key& key : decoder.timeout()) keys.push_back(key);
      break;
    }
    for (const Key& key : decoder.feed(std::string_view(buffer, static_cast<std::size_t>(n)))) keys.push_back(key);
  }
}

// Without a terminal the drawn screen's text goes out at the end instead:
// trailing blanks and empty rows dropped, glyphs as plain text.
void TtyTerminal::State::writePlainScreen() {
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) {
    std::string text = wanted->rowCells(row);
    std::size_t end = text.find_last_not_of(' ');
    rows.push_back(end == std::string::npos ? "" : text.substr(0, end + 1));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += plainCellText(plainGlyphs, row) + "\n";
  send(out, true);
}

TtyTerminal::TtyTerminal() : state_(std::make_unique<State>()) { state_->installHandlers(); }

TtyTerminal::~TtyTerminal() { finish(); }

void TtyTerminal::teletype(std::string_view text) { state_->send(plainCellText(state_->plainGlyphs, text), true); }

void TtyTerminal::teletypeLineEnd() { state_->send("\n", true); }

void TtyTerminal::present(const Page& page, bool cursorVisible) {
  State& s = *state_;
  if (s.finished) return;
  s.wanted = page;
  s.wantedCursor = cursorVisible;
  if (!s.showsScreens()) return;  // written as plain text at the end
  bool full = !s.tookOver || gRepaint.exchange(false);
  if (full) s.enterRawMode();
  s.tookOver = true;
  s.draw(full);
}

void TtyTerminal::bell() {
  if (state_->tookOver && state_->showsScreens() && !state_->finished) state_->send("\a");
}

std::vector<Key> TtyTerminal::readKeys(std::optional<std::chrono::milliseconds> timeout) {
  State& s = *state_;
  if (!s.inputTty || s.finished) {
    if (!timeout) throw std::runtime_error("no keyboard: standard input is not a terminal");
    if (timeout->count() > 0) poll(nullptr, 0, static_cast<int>(timeout->count()));
    return {};
  }
  // In teletype mode a bare look at the keyboard leaves the keys in the
  // terminal's own buffer, typed ahead for later or for the shell.
  if (!s.raw) {
    if (timeout && timeout->count() == 0) return {};
    s.enterRawMode();
  }
  auto start = std::chrono::steady_clock::now();
  std::vector<Key> keys;
  for (;;) {
    s.drainWakePipe();  // before the flag: a signal after it wakes poll()
    if (gRepaint.exchange(false)) {
      s.enterRawMode();  // after a stop the shell had the terminal
      if (s.tookOver) s.draw(true);
    }
    int wait = -1;
    if (timeout) wait = std::max(0, static_cast<int>(timeout->count()) - elapsedMs(start));
    pollfd fds[2] = {{kIn, POLLIN, 0}, {s.wakeRead, POLLIN, 0}};
    int ready = poll(fds, s.wakeRead >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR)
      throw std::runtime_error(std::string("waiting for a key failed: ") + std::strerror(errno));
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      s.readAvailable(keys);
      // Nobody sees the screen behind the notice: no key may answer it.
      if (s.noticeShown) keys.clear();
      if (!keys.empty()) return keys;
    }
    if (timeout && elapsedMs(start) >= timeout->count()) return keys;
  }
}

bool TtyTerminal::interactive() const { return state_->inputTty && state_->showsScreens(); }

void TtyTerminal::lockKeyboard() {
  State& s = *state_;
  if (s.finished || s.keyboardLocked) return;
  s.keyboardLocked = true;
  gEndStatus.store(0);
  s.ignoreKeyboardSignals();
  // Raw mode at once, before the first screen: from here on no key sends a
  // signal or holds the output.
  s.enterRawMode();
  std::vector<std::uint8_t> dropped = kBreakKeyBytes;
  if (gModesChanged.load()) {
    for (int setting : kBreakKeySettings) {
      cc_t c = gSavedModes.c_cc[setting];
      if (c != _POSIX_VDISABLE && c < 32 && !keyTheScreensUse(c)) dropped.push_back(c);
    }
  }
  s.decoder.dropControlBytes(dropped);
}

void TtyTerminal::dropTypeAhead() {
  State& s = *state_;
  if (!s.inputTty || s.finished) return;
  tcflush(kIn, TCIFLUSH);
  s.decoder.reset();
}

void TtyTerminal::finish() {
  State& s = *state_;
  if (s.finished) return;
  s.finished = true;
  if (s.tookOver && s.showsScreens()) s.send(s.painter.release());
  gResetArmed.store(false);
  s.leaveRawMode();
  if (!s.showsScreens() && s.wanted) s.writePlainScreen();
  s.restoreHandlers();
}

int TtyTerminal::outputError() const { return state_->outputError; }
