#include "tests/support/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/support/outside_tool.h"

namespace {

constexpr std::chrono::milliseconds kPollInterval{20};
constexpr const char* kTarget = "main";

// Runs `arguments` (program first, found on PATH) with standard input from
// /dev/null and returns its exit status and standard output.
TmuxSession::Result runProgram(const std::vector<std::string>& arguments) {
  ToolRun run = runTool(arguments);
  TmuxSession::Result result;
  if (run.started) {
    result.status = run.status;
    result.output = run.output;
  }
  return result;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "tovi-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

std::vector<std::string> shellCommand(const std::string& line) { return {"sh", "-c", line}; }

std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

bool TmuxSession::available() { return runProgram({"tmux", "-V"}).status == 0; }

TmuxSession::TmuxSession(std::vector<std::string> command, TmuxOptions options) : socket_(uniqueSocketName()) {
  // The options go in before the session exists, so they hold from the
  // command's first byte (a fast command could otherwise end before
  // remain-on-exit is set, and its pane would vanish).
  std::vector<std::string> arguments = {
      "start-server", ";",
      "set", "-g", "status", "off", ";",
      "set", "-g", "remain-on-exit", "on", ";",
      "set", "-g", "remain-on-exit-format", "", ";",
      "set", "-sg", "escape-time", "10", ";",
      "new-session", "-d", "-s", kTarget,
      "-x", std::to_string(options.columns), "-y", std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.workingDirectory);
  }
  for (const std::string& variable : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(variable);
  }
  for (std::string& word : command) arguments.push_back(std::move(word));
  started_ = tmux(arguments).status == 0;
}

TmuxSession::~TmuxSession() { tmux({"kill-server"}); }

TmuxSession::Result TmuxSession::tmux(const std::vector<std::string>& arguments) {
  std::vector<std::string> full = {"tmux", "-L", socket_, "-f", "/dev/null"};
  full.insert(full.end(), arguments.begin(), arguments.end());
  return runProgram(full);
}

bool TmuxSession::sendText(std::string_view text) {
  return tmux({"send-keys", "-t", kTarget, "-l", std::string(text)}).status == 0;
}

bool TmuxSession::sendKey(const std::string& keyName) {
  return tmux({"send-keys", "-t", kTarget, keyName}).status == 0;
}

std::vector<std::string> TmuxSession::rows() {
  Result result = tmux({"capture-pane", "-p", "-t", kTarget});
  if (result.status != 0) return {};
  last_ = splitLines(result.output);
  return last_;
}

std::vector<std::string> TmuxSession::rowsWithColours() {
  Result result = tmux({"capture-pane", "-p", "-e", "-t", kTarget});
  if (result.status != 0) return {};
  return splitLines(result.output);
}

std::string TmuxSession::row(int row) {
  std::vector<std::string> all = rows();
  if (row < 1 || row > static_cast<int>(all.size())) return "";
  return all[static_cast<std::size_t>(row - 1)];
}

bool TmuxSession::waitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                            std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done(rows())) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds timeout) {
  return waitUntil(
      [text](const std::vector<std::string>& screen) {
        for (const std::string& line : screen)
          if (line.find(text) != std::string::npos) return true;
        return false;
      },
      timeout);
}

bool TmuxSession::waitForRow(int row, std::string_view text, std::chrono::milliseconds timeout) {
  return waitUntil(
      [row, text](const std::vector<std::string>& screen) {
        if (row < 1 || row > static_cast<int>(screen.size())) return false;
        return screen[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
      },
      timeout);
}

bool TmuxSession::exited() { return format("#{pane_dead}") == "1"; }

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The pane reads as dead once its terminal has closed, which can be
    // before tmux has collected the exit status: wait for the status or the
    // signal. tmux 3.3 now and then misses the SIGCHLD of a pane process
    // that changed the terminal modes just before exiting, and leaves it a
    // zombie; any other child of the server exiting makes it reap it, so
    // one is run.
    std::string end = format("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}");
    if (end == "1::") tmux({"run-shell", "true"});
    if (end.rfind("1:", 0) == 0 && end != "1::") {
      // tmux may collect the status before it has read the last bytes the
      // program wrote: the screen counts once two looks in a row agree.
      std::vector<std::string> before = rows();
      for (int look = 0; look < 20; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (rows() == before) break;
        before = last_;
      }
      std::string status = end.substr(2, end.find(':', 2) - 2);
      if (status.empty()) return std::nullopt;  // killed by a signal
      return std::stoi(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

pid_t TmuxSession::panePid() {
  std::string pid = format("#{pane_pid}");
  if (pid.empty()) return -1;
  return static_cast<pid_t>(std::stol(pid));
}

bool TmuxSession::signal(int signal) {
  pid_t pid = panePid();
  return pid > 0 && kill(pid, signal) == 0;
}

std::string TmuxSession::format(const std::string& format) {
  Result result = tmux({"display-message", "-p", "-t", kTarget, format});
  if (result.status != 0) return "";
  if (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
  return result.output;
}

bool TmuxSession::resize(int columns, int rows) {
  return tmux({"resize-window", "-t", kTarget, "-x", std::to_string(columns), "-y", std::to_string(rows)})
             .status == 0;
}

std::string TmuxSession::lastScreen() const {
  std::string text = "pane:\n";
  for (const std::string& line : last_) text += "|" + line + "\n";
  return text;
}
