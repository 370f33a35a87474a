#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs a command inside a tmux server of its own, in a detached 80 x 25 pane
// with the status line off, so a test can type at the built binary and read
// what a real terminal shows.
//
// The pane stays after its process has exited (remain-on-exit, with no
// "Pane is dead" line), so the last screen can still be read. Every wait
// polls the pane and gives up after a timeout, returning failure; nothing
// waits on a fixed sleep alone. The destructor kills the server.
//
//   TmuxSession tmux(shellCommand(std::string(TOVI_BINARY) + " NOSUCH.DAT"));
//   ASSERT_TRUE(tmux.waitForRow(1, "FATAL ERROR")) << tmux.lastScreen();
//   EXPECT_EQ(tmux.waitForExit(), 0);
struct TmuxOptions {
  std::string workingDirectory;          // empty: the test's own
  std::vector<std::string> environment;  // "NAME=value", set in the pane
  int columns = 80;
  int rows = 25;
};

// {"sh", "-c", line}: runs a shell command line in the pane.
std::vector<std::string> shellCommand(const std::string& line);

// Single-quotes `text` for a shell command line.
std::string shellQuoted(std::string_view text);

class TmuxSession {
 public:
  static constexpr std::chrono::milliseconds kTimeout{10000};

  // True when a tmux binary can be run; tests skip otherwise.
  static bool available();

  // Starts `command` (program and arguments, run without a shell) as the
  // pane's process. See started() for the outcome.
  explicit TmuxSession(std::vector<std::string> command, TmuxOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  const std::string& socketName() const { return socket_; }

  // Typing. sendText sends the characters literally; sendKey sends one key
  // by its tmux name: "Enter", "F1", "Left", "Right", "BSpace", "Escape",
  // "C-c", "C-z", ...
  bool sendText(std::string_view text);
  bool sendKey(const std::string& keyName);

  // The pane as its rows of text (25 unless resized; trailing blanks
  // dropped by tmux), row 1 first; empty when the server is gone. With
  // colours, each row carries tmux's SGR codes as capture-pane -e gives them.
  std::vector<std::string> rows();
  std::vector<std::string> rowsWithColours();
  // Row `row` (1-based) of the pane; empty when there is no such row.
  std::string row(int row);

  // Polls the pane until `text` appears anywhere / in row `row` / the
  // predicate holds. False after `timeout`.
  bool waitFor(std::string_view text, std::chrono::milliseconds timeout = kTimeout);
  bool waitForRow(int row, std::string_view text, std::chrono::milliseconds timeout = kTimeout);
  bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                 std::chrono::milliseconds timeout = kTimeout);

  // Waits for the pane's process to exit and for its last screen to stand
  // still, and returns its exit status; nullopt on timeout or when it was
  // killed by a signal.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = kTimeout);
  bool exited();

  // The pid of the pane's process (the command started), or -1.
  pid_t panePid();
  // Sends `signal` to the pane's process.
  bool signal(int signal);

  // Expands a tmux format for the pane (display-message -p), e.g.
  // "#{cursor_flag}"; empty on failure.
  std::string format(const std::string& format);
  // Resizes the window (and so the pane) to `columns` x `rows`.
  bool resize(int columns, int rows);

  // The rows of the last capture joined by newlines, for failure messages.
  std::string lastScreen() const;

  struct Result {
    int status = -1;  // exit status of tmux, -1 when it could not run
    std::string output;
  };
  // Runs a tmux command against this session's server.
  Result tmux(const std::vector<std::string>& arguments);

 private:
  std::string socket_;
  bool started_ = false;
  std::vector<std::string> last_;
};
