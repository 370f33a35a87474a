#include "platform/locked_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "platform/file_failure.h"
#include "tests/support/test_run.h"

namespace {

const std::string kLine = "7.25,\"by bus\",1,,\r\n";

// A network client's view of the shared file, as measured on GlusterFS
// through FUSE: what a descriptor shows (fstat, pread) is the file as it
// was when it was opened, until the descriptor itself writes; an O_APPEND
// write lands at the true end all the same. `otherStation` runs when the
// lock is asked for: another station's append that this one does not see.
// The calls can also refuse locks, fail a lock with a stale handle, cut a
// write short or fail the flush.
class NetworkClient : public FileCalls {
 public:
  std::function<void()> otherStation;
  bool refuseLocks = false;
  int staleLocks = 0;            // lock requests still to fail with ESTALE
  std::size_t shortWrite = 0;    // when not 0: the first write takes only this many bytes
  int flushError = 0;            // when not 0: fsync fails with it
  std::string writeInstead;      // when set: the first write puts these bytes in the file
  bool viewLags = false;         // its own write leaves the view stale until the second flush
  int locks = 0;                 // lock requests that were granted

  int open(const std::string& name, int flags) override {
    int fd = FileCalls::open(name, flags);
    if (fd >= 0) views_[fd] = contentOf(fd);
    return fd;
  }
  int lockWhole(int fd, short type) override {
    if (type == F_WRLCK) {
      if (otherStation) std::exchange(otherStation, nullptr)();
      if (staleLocks > 0) {
        --staleLocks;
        errno = ESTALE;
        return -1;
      }
      if (refuseLocks) {
        errno = ENOLCK;
        return -1;
      }
      ++locks;
    }
    return FileCalls::lockWhole(fd, type);
  }
  ssize_t write(int fd, const char* bytes, std::size_t count) override {
    if (!viewLags) views_.erase(fd);  // its own write makes the view current
    if (!writeInstead.empty()) {
      std::string instead = std::exchange(writeInstead, std::string());
      FileCalls::write(fd, instead.data(), instead.size());
      return static_cast<ssize_t>(count);
    }
    if (shortWrite != 0) count = std::exchange(shortWrite, 0);
    return FileCalls::write(fd, bytes, count);
  }
  ssize_t pwrite(int fd, const char* bytes, std::size_t count, off_t offset) override {
    views_.erase(fd);
    return FileCalls::pwrite(fd, bytes, count, offset);
  }
  ssize_t pread(int fd, char* bytes, std::size_t count, off_t offset) override {
    auto view = views_.find(fd);
    if (view == views_.end()) return FileCalls::pread(fd, bytes, count, offset);
    const std::string& seen = view->second;
    if (offset >= static_cast<off_t>(seen.size())) return 0;
    std::size_t n = std::min(count, seen.size() - static_cast<std::size_t>(offset));
    seen.copy(bytes, n, static_cast<std::size_t>(offset));
    return static_cast<ssize_t>(n);
  }
  int fstat(int fd, struct stat* info) override {
    int result = FileCalls::fstat(fd, info);
    auto view = views_.find(fd);
    if (result == 0 && view != views_.end()) info->st_size = static_cast<off_t>(view->second.size());
    return result;
  }
  int fsync(int fd) override {
    if (viewLags && ++flushes_ == 2) views_.erase(fd);
    if (flushError != 0) {
      errno = std::exchange(flushError, 0);
      return -1;
    }
    return FileCalls::fsync(fd);
  }
  int close(int fd) override {
    views_.erase(fd);
    return FileCalls::close(fd);
  }
  void wait(std::chrono::milliseconds time) override { waited += time; }

  std::chrono::milliseconds waited{0};

 private:
  std::string contentOf(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    for (off_t at = 0; (n = FileCalls::pread(fd, buffer, sizeof buffer, at)) > 0; at += n) bytes.append(buffer, n);
    return bytes;
  }
  std::map<int, std::string> views_;
  int flushes_ = 0;
};

// Another station's append, straight to the file.
void appendDirectly(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Another station that wrote its line over the Ctrl-Z end mark.
void replaceEnd(const std::string& path, off_t at, const std::string& bytes) {
  ASSERT_EQ(::truncate(path.c_str(), at), 0);
  appendDirectly(path, bytes);
}

std::string failureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const FileFailure& failure) {
    return failure.what();
  }
  return "";
}

// While this station's view is stale, another station's line arrives;
// each case is a file end the line must be placed after.
TEST(LockedAppend, StaleViewNeverWritesOverAnotherStation) {
  struct Case { const char* what; std::string before; std::function<void(const std::string&)> other; std::string after; };
  const std::string other = "OTHER,\r\n";
  for (const Case& c : {
           Case{"plain end", "a,\r\n", [&](const std::string& p) { appendDirectly(p, other); }, "a,\r\n" + other + kLine},
           Case{"empty file", "", [&](const std::string& p) { appendDirectly(p, other); }, other + kLine},
           Case{"the other wrote over the Ctrl-Z", "a,\r\n\x1a",
                [&](const std::string& p) { replaceEnd(p, 4, other); }, "a,\r\n" + other + kLine},
           Case{"the other closed the last line", "b,c,",
                [&](const std::string& p) { appendDirectly(p, "\r\n" + other); }, "b,c,\r\n" + other + kLine},
       }) {
    TempDir dir;
    std::string path = dir.write("RESULTS.DAT", c.before);
    NetworkClient client;
    client.otherStation = [&] { c.other(path); };
    AppendResult result = appendTextLine(path, kLine, {}, client);
    EXPECT_EQ(dir.read("RESULTS.DAT"), c.after) << c.what;
    EXPECT_FALSE(result.unlocked) << c.what;
    EXPECT_EQ(client.locks, 1) << c.what;
  }
}

// A failed write takes out this station's bytes only: the other station's
// line, which this station never saw, stays.
TEST(LockedAppend, FailureTakesOutOnlyThisStationsBytes) {
  struct Case { const char* what; std::size_t shortWrite; int flushError; std::string reason; };
  for (const Case& c : {
           Case{"short write", 5, 0, "No space left on device"},
           Case{"flush fails", 0, EIO, "Input/output error"},
       }) {
    TempDir dir;
    std::string path = dir.write("RESULTS.DAT", "a,\r\n");
    NetworkClient client;
    client.otherStation = [&] { appendDirectly(path, "OTHER,\r\n"); };
    client.shortWrite = c.shortWrite;
    client.flushError = c.flushError;
    std::string failure = failureOf([&] { appendTextLine(path, kLine, {}, client); });
    EXPECT_EQ(failure, "cannot write to " + path + ": " + c.reason) << c.what;
    EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\nOTHER,\r\n") << c.what;
  }
}

// What stands where the line went is read back: a line that is not there
// is a failure naming the file, and nothing is taken out (those bytes
// cannot be told to be this station's).
TEST(LockedAppend, LineNotFoundWhereItWentIsAFailure) {
  TempDir dir;
  std::string path = dir.write("RESULTS.DAT", "a,\r\n");
  NetworkClient client;
  client.writeInstead = "7.25,\"by car\",1,,\r\n";
  std::string failure = failureOf([&] { appendTextLine(path, kLine, {}, client); });
  EXPECT_EQ(failure, "cannot write to " + path + ": what stands where the line went is not the line");
  EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\n7.25,\"by car\",1,,\r\n");
}

// A view that is still behind at the first look after the write is looked
// at once more, after another flush: the line is found, no failure.
TEST(LockedAppend, ViewBehindAtTheFirstLookIsLookedAtAgain) {
  TempDir dir;
  std::string path = dir.write("RESULTS.DAT", "a,\r\n");
  NetworkClient client;
  client.otherStation = [&] { appendDirectly(path, "OTHER,\r\n"); };
  client.viewLags = true;
  EXPECT_NO_THROW(appendTextLine(path, kLine, {}, client));
  EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\nOTHER,\r\n" + kLine);
}

// Without locks the line still goes in whole at the true end, in one
// write, and the result says the file was unlocked.
TEST(LockedAppend, WithoutLocksTheLineGoesInWholeAtTheEnd) {
  struct Case { const char* what; std::string before; std::string after; };
  for (const Case& c : {
           Case{"plain end", "a,\r\n", "a,\r\nOTHER,\r\n" + kLine},
           Case{"unterminated last line, left as it is", "b,c,", "b,c,OTHER,\r\n" + kLine},
       }) {
    TempDir dir;
    std::string path = dir.write("RESULTS.DAT", c.before);
    NetworkClient client;
    client.refuseLocks = true;
    client.otherStation = [&] { appendDirectly(path, "OTHER,\r\n"); };
    AppendResult result = appendTextLine(path, kLine, {}, client);
    EXPECT_TRUE(result.unlocked) << c.what;
    EXPECT_EQ(dir.read("RESULTS.DAT"), c.after) << c.what;
  }
}

// A Ctrl-Z end mark can only be written over under a lock: without one the
// append fails and the file keeps what it had.
TEST(LockedAppend, WithoutLocksACtrlZEndMarkIsAFailure) {
  TempDir dir;
  std::string path = dir.write("RESULTS.DAT", "a,\r\n\x1a");
  NetworkClient client;
  client.refuseLocks = true;
  std::string failure = failureOf([&] { appendTextLine(path, kLine, {}, client); });
  EXPECT_NE(failure.find("cannot write to " + path + ": its Ctrl-Z end mark"), std::string::npos) << failure;
  EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\n\x1a");
}

// The file was made anew through another client: the stale handle is
// dropped, and once the client's cache of the name has run out the name is
// opened again; the line goes in once.
TEST(LockedAppend, StaleHandleIsOpenedAgain) {
  TempDir dir;
  std::string path = dir.write("RESULTS.DAT", "a,\r\n");
  NetworkClient client;
  client.staleLocks = 1;
  appendTextLine(path, kLine, {}, client);
  EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\n" + kLine);
  EXPECT_GE(client.waited, std::chrono::milliseconds(1000));

  client.staleLocks = 100;
  std::string failure = failureOf([&] { appendTextLine(path, kLine, {}, client); });
  EXPECT_EQ(failure, "cannot open " + path + ": Stale file handle");
  EXPECT_EQ(dir.read("RESULTS.DAT"), "a,\r\n" + kLine);
}

// The check sees the text before the line, before the write and under the
// lock after it; a refusal leaves no byte of the line.
TEST(LockedAppend, CheckUnderTheLockKeepsTheLineOut) {
  AppendCheck byUser07 = [](std::string_view text) { return text.find("USER07,") != std::string_view::npos; };
  struct Case { const char* what; std::string before; std::string other; bool refused; std::string after; };
  for (const Case& c : {
           Case{"nobody before", "A,\r\n", "", false, "A,\r\nUSER07,1,\r\n"},
           Case{"seen at once", "USER07,9,\r\n", "", true, "USER07,9,\r\n"},
           Case{"arrived unseen while waiting for the lock", "A,\r\n", "USER07,9,\r\n", true, "A,\r\nUSER07,9,\r\n"},
       }) {
    TempDir dir;
    std::string path = dir.write("RESULTS.DAT", c.before);
    NetworkClient client;
    if (!c.other.empty()) client.otherStation = [&] { appendDirectly(path, c.other); };
    AppendResult result = appendTextLine(path, "USER07,1,\r\n", byUser07, client);
    EXPECT_EQ(result.refused, c.refused) << c.what;
    EXPECT_EQ(dir.read("RESULTS.DAT"), c.after) << c.what;
  }
}

// Operators mark results files append-only (chattr +a) to protect them:
// such a file takes the line; where its end would have to be written over,
// the append fails before anything is written.
TEST(LockedAppend, AppendOnlyFile) {
  TempDir dir;
  std::string plain = dir.write("PLAIN.DAT", "a,\r\n");
  std::string marked = dir.write("MARKED.DAT", "a,\r\n\x1a");
  std::string command = "chattr +a '" + plain + "' '" + marked + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "chattr +a is not available here";
  EXPECT_NO_THROW(appendTextLine(plain, kLine));
  std::string failure = failureOf([&] { appendTextLine(marked, kLine); });
  std::string undo = "chattr -a '" + plain + "' '" + marked + "'";
  ASSERT_EQ(std::system(undo.c_str()), 0);
  EXPECT_EQ(dir.read("PLAIN.DAT"), "a,\r\n" + kLine);
  EXPECT_EQ(failure, "cannot write to " + marked + ": Operation not permitted");
  EXPECT_EQ(dir.read("MARKED.DAT"), "a,\r\n\x1a");
}

// A signal that ends the program (its handler exits on the spot) must not
// land between the write of the line and the look, the move or the
// rollback after it: the signal waits until the append is done, then acts.
// `SignalDuringWrite` sends the signal from inside the write and notes, at
// every later call of the append, whether the handler has run already.
std::atomic<int> gEndSignalsSeen{0};
void countEndSignal(int) { gEndSignalsSeen.fetch_add(1); }

class SignalDuringWrite : public NetworkClient {
 public:
  int signal = SIGTERM;
  bool handlerRanInside = false;

  ssize_t write(int fd, const char* bytes, std::size_t count) override {
    ::raise(signal);
    note();
    return NetworkClient::write(fd, bytes, count);
  }
  ssize_t pwrite(int fd, const char* bytes, std::size_t count, off_t offset) override {
    note();
    return NetworkClient::pwrite(fd, bytes, count, offset);
  }
  ssize_t pread(int fd, char* bytes, std::size_t count, off_t offset) override {
    note();
    return NetworkClient::pread(fd, bytes, count, offset);
  }
  int fsync(int fd) override {
    note();
    return NetworkClient::fsync(fd);
  }
  int ftruncate(int fd, off_t length) override {
    note();
    return NetworkClient::ftruncate(fd, length);
  }

 private:
  void note() {
    if (gEndSignalsSeen.load() != 0) handlerRanInside = true;
  }
};

TEST(LockedAppend, EndSignalWaitsUntilTheAppendIsDone) {
  struct Case { const char* what; int signal; std::string before; std::size_t shortWrite; std::string after; };
  for (const Case& c : {
           Case{"SIGTERM, plain end", SIGTERM, "a,\r\n", 0, "a,\r\n" + kLine},
           Case{"SIGINT, over a Ctrl-Z end mark", SIGINT, "a,\r\n\x1a", 0, "a,\r\n" + kLine},
           Case{"SIGHUP, a short write taken out", SIGHUP, "a,\r\n", 5, "a,\r\n"},
       }) {
    struct sigaction count {}, old {};
    count.sa_handler = countEndSignal;
    sigemptyset(&count.sa_mask);
    ASSERT_EQ(sigaction(c.signal, &count, &old), 0);
    gEndSignalsSeen.store(0);
    TempDir dir;
    std::string path = dir.write("RESULTS.DAT", c.before);
    SignalDuringWrite client;
    client.signal = c.signal;
    client.shortWrite = c.shortWrite;
    failureOf([&] { appendTextLine(path, kLine, {}, client); });
    int seen = gEndSignalsSeen.load();
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    sigaction(c.signal, &old, nullptr);
    EXPECT_FALSE(client.handlerRanInside) << c.what;
    EXPECT_EQ(seen, 1) << c.what << ": the signal acts once the append is done";
    EXPECT_FALSE(sigismember(&blocked, c.signal)) << c.what << ": the signal mask is given back";
    EXPECT_EQ(dir.read("RESULTS.DAT"), c.after) << c.what;
  }
}

}  // namespace
