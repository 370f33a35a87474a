#include "platform/locked_append.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/file_failure.h"
#include "platform/held_signals.h"

// Why the append is built as it is (measured on GlusterFS 10 through FUSE,
// two mounts of one volume): a station holding the lock may still see the
// file as it was up to a second before, through fstat and pread alike (the
// kernel's attribute cache, gluster's md-cache and quick-read). Taking the
// lock, reopening, posix_fadvise and statx(AT_STATX_FORCE_SYNC) leave that
// view stale; fsync makes the size current but not the content of a small
// file. An O_APPEND write lands at the server's true end whatever the
// station believes, and the station's own write makes its view current.
// So the line goes in first, at the end, and everything that depends on
// what the file holds is looked at afterwards.

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kCtrlZReach = 128;             // a Ctrl-Z this close to the end marks the end
constexpr off_t kLookBack = kCtrlZReach + 1;         // and the byte before tells whether a line end is missing
constexpr int kAttempts = 4;                         // opens of a name that went stale under this station
// How long a network client may go on trusting what it looked up for a
// name: GlusterFS's md-cache and FUSE's entry cache keep it a second by
// default. A stale name is opened again after waiting this much, and more.
constexpr std::chrono::milliseconds kNameCacheTime{1100};

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Where the text of `tail` (the last bytes before the place of a line)
// ends: at the first Ctrl-Z of its last 128 bytes, else at its end.
std::size_t textEnd(const std::string& tail) {
  std::size_t from = tail.size() > kCtrlZReach ? tail.size() - kCtrlZReach : 0;
  std::size_t z = tail.find(kCtrlZ, from);
  return z == std::string::npos ? tail.size() : z;
}

// True when a new line after the text ending at `end` of `tail` would run
// on from the last line, which was left without its line end.
bool lacksLineEnd(const std::string& tail, std::size_t end) { return end > 0 && !isLineEnd(tail[end - 1]); }

bool endsWith(const std::string& bytes, const std::string& end) {
  return bytes.size() >= end.size() && bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// The file was removed and made anew through another client, and this
// client's handle for the name went stale before anything was written.
struct StaleName {};

// A descriptor, closed when this goes.
class Descriptor {
 public:
  explicit Descriptor(FileCalls& calls) : calls_(calls) {}
  ~Descriptor() {
    if (fd_ >= 0) calls_.close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }
  void take(int fd) { fd_ = fd; }

 private:
  FileCalls& calls_;
  int fd_ = -1;
};

// The shared file, open for the length of one append.
class SharedFile {
 public:
  SharedFile(FileCalls& calls, const std::string& name) : calls_(calls), name_(name), appending_(calls), placing_(calls) {
    appending_.take(calls_.open(name, O_RDWR | O_APPEND | O_CREAT));
    // A file the station may write but not read (a drop box) still takes
    // the line, without the look at its end.
    if (appending_.fd() < 0 && errno == EACCES) {
      appending_.take(calls_.open(name, O_WRONLY | O_APPEND | O_CREAT));
      readable_ = false;
    }
    if (appending_.fd() < 0) fail("open", errno);
    struct stat info {};
    if (calls_.fstat(appending_.fd(), &info) != 0) fail("open", errno);
    if (!S_ISREG(info.st_mode)) readable_ = false;  // a device: nothing to look at
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  // Closing the descriptors gives the lock back.
  ~SharedFile() {
    if (locked_) calls_.lockWhole(appending_.fd(), F_UNLCK);
  }
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Waits for the whole file to be ours. Stations sharing the file over
  // the network all take this lock. False when the file system has none.
  bool lock() {
    if (calls_.lockWhole(appending_.fd(), F_WRLCK) == 0) return locked_ = true;
    int error = errno;
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL) return false;
    fail("lock", error);
  }

  bool locked() const { return locked_; }
  bool readable() const { return readable_; }

  off_t size() {
    struct stat info {};
    if (calls_.fstat(appending_.fd(), &info) != 0) fail("read", errno);
    return info.st_size;
  }

  // Up to `count` bytes from `offset` on (fewer when the file ends first).
  std::string readAt(off_t offset, off_t count) {
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(count, 0)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = calls_.pread(appending_.fd(), bytes.data() + got, bytes.size() - got,
                               offset + static_cast<off_t>(got));
      if (n < 0) fail("read", errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

  // The last `count` bytes up to `end`, or all when there are fewer.
  std::string readBefore(off_t end, off_t count) {
    off_t from = std::max<off_t>(end - count, 0);
    return readAt(from, end - from);
  }

  // Opens the second descriptor, without O_APPEND, that positioned writes
  // need (the server of a network mount may still send a positioned write
  // through an O_APPEND descriptor to the end). A file that may only be
  // appended to refuses it (EPERM). False, with errno set, on failure.
  bool prepareToPlace() {
    if (placing_.fd() >= 0) return true;
    placing_.take(calls_.open(name_, O_RDWR));
    if (placing_.fd() < 0) return false;
    struct stat info {};
    if (calls_.fstat(placing_.fd(), &info) != 0) return false;
    if (info.st_dev == device_ && info.st_ino == inode_) return true;
    errno = ESTALE;  // the name went to another file meanwhile
    return false;
  }

  // Writes `line` at the end in one O_APPEND write and flushes it. On
  // failure the bytes of the line that went in are taken out again where
  // they can be told to be ours (under the lock).
  void append(const std::string& line) {
    ssize_t n = calls_.write(appending_.fd(), line.data(), line.size());
    if (n < 0) fail("write to", errno);  // nothing went in
    written_ = true;
    if (static_cast<std::size_t>(n) < line.size()) {
      takeOutOwn(line.substr(0, static_cast<std::size_t>(n)));
      fail("write to", ENOSPC);  // a short write means the disk is full
    }
    if (!flush()) {
      int error = errno;
      takeOutOwn(line);
      fail("write to", error);
    }
  }

  // Replaces everything from `at` on, which is `old` (this station's line
  // at its end), by `bytes`; flushed, then read back. On failure what stood
  // before this station's line is put back and the line taken out.
  void place(off_t at, const std::string& bytes, const std::string& old, const std::string& line) {
    if (!prepareToPlace()) {
      int error = errno;
      takeOutOwn(line);
      fail("write to", error);
    }
    ssize_t n = calls_.pwrite(placing_.fd(), bytes.data(), bytes.size(), at);
    int error = n < 0 ? errno : ENOSPC;
    off_t end = at + static_cast<off_t>(bytes.size());
    bool done = n == static_cast<ssize_t>(bytes.size());
    if (done && bytes.size() < old.size() && calls_.ftruncate(placing_.fd(), end) != 0) done = false, error = errno;
    if (done && !flush()) done = false, error = errno;
    if (done) {
      if (size() == end && readAt(at, end - at) == bytes) return;
      notThere();
    }
    // Back to the file as it was before this station's line.
    std::string before = old.substr(0, old.size() - line.size());
    if (!before.empty()) (void)!calls_.pwrite(placing_.fd(), before.data(), before.size(), at);
    (void)calls_.ftruncate(placing_.fd(), at + static_cast<off_t>(before.size()));
    (void)flush();
    fail("write to", error);
  }

  // Takes this station's `bytes` off the end of the file, when they are
  // there and the lock says nobody wrote after them. True when they went.
  bool takeOutOwn(const std::string& bytes) {
    if (!locked_ || bytes.empty()) return bytes.empty();
    struct stat info {};
    if (calls_.fstat(appending_.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    off_t start = info.st_size - static_cast<off_t>(bytes.size());
    if (start < 0) return false;
    if (readable_ && readAt(start, static_cast<off_t>(bytes.size())) != bytes) return false;
    if (calls_.ftruncate(appending_.fd(), start) != 0) return false;
    (void)flush();
    return true;
  }

  // Where `line`, just written, starts when nobody wrote after it (0 on a
  // device, which keeps nothing).
  off_t startOfLast(const std::string& line) {
    return std::max<off_t>(size() - static_cast<off_t>(line.size()), 0);
  }

  // A failure: the line is not where it was written.
  [[noreturn]] void notThere() {
    throwFileFailure(name_, "write to", "what stands where the line went is not the line");
  }

  [[noreturn]] void fail(const std::string& doing, int error) {
    if (error == ESTALE && !written_) throw StaleName{};
    throwFileFailure(name_, doing, error);
  }

  [[noreturn]] void fail(const std::string& doing, const std::string& reason) {
    throwFileFailure(name_, doing, reason);
  }

  // Flushes what was written to the disk. A device keeps nothing to flush
  // (EINVAL, EROFS): that is no failure. False, with errno set, on failure.
  bool flush() {
    return calls_.fsync(appending_.fd()) == 0 || errno == EINVAL || errno == EROFS;
  }

 private:

  FileCalls& calls_;
  std::string name_;
  Descriptor appending_;  // O_APPEND: every write lands at the true end
  Descriptor placing_;    // without O_APPEND, for the few positioned writes
  bool readable_ = true;
  bool locked_ = false;
  bool written_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// What the file's end looked like before the lock: a hint, perhaps stale
// (another station may write meanwhile, or its client show an older state),
// by which nothing is placed.
struct FirstLook {
  off_t size = 0;
  std::string tail;     // the last bytes up to `size`
  std::size_t end = 0;  // where the text of `tail` ends

  bool endMark() const { return end < tail.size(); }
  bool lineEndMissing() const { return lacksLineEnd(tail, end); }
};

FirstLook lookAtEnd(SharedFile& file) {
  FirstLook look;
  look.size = file.size();
  look.tail = file.readBefore(look.size, kLookBack);
  look.end = textEnd(look.tail);
  return look;
}

// The append under the lock: the line goes in at the end, then the file is
// looked at with a current view, and the line is moved when the end rules
// say so.
AppendResult appendLocked(SharedFile& file, const std::string& line, const AppendCheck& refuse) {
  // From the write on, the steps must all run: an end signal between the
  // write and the move or the rollback would leave stray bytes.
  EndSignalsHeld held;
  file.append(line);
  // The look after the write: this station's own write made its view
  // current. Taken once more, after another flush, when it misses the line
  // (a GlusterFS client once showed an older end, in some 200,000 appends);
  // a line the second look misses is not there.
  off_t after = 0;
  std::string window;
  for (int look = 1; look <= 2 && !endsWith(window, line); ++look) {
    if (look == 2 && !file.flush()) file.fail("write to", errno);
    after = file.size();
    window = file.readBefore(after, static_cast<off_t>(line.size()) + kLookBack);
  }
  if (!endsWith(window, line)) file.notThere();
  off_t start = after - static_cast<off_t>(line.size());
  if (refuse && refuse(file.readAt(0, start))) {
    if (!file.takeOutOwn(line)) file.fail("write to", "the line was refused but could not be taken out again");
    return {true, false, 0};
  }
  std::string tail = window.substr(0, window.size() - line.size());
  std::size_t end = textEnd(tail);
  bool closeLastLine = lacksLineEnd(tail, end);
  if (end < tail.size() || closeLastLine) {
    // Over a Ctrl-Z end mark, what stood after it going; a last line
    // edited by hand without its line end is closed first, so this line
    // does not run on from it.
    off_t at = start - static_cast<off_t>(tail.size() - end);
    file.place(at, (closeLastLine ? "\r\n" : "") + line, window.substr(end), line);
    start = at + (closeLastLine ? 2 : 0);
  }
  return {false, false, start};
}

// The append without a lock: one O_APPEND write of the line as it is. The
// view of the file cannot be trusted here (other stations write at any
// moment, and a network client may show any older state), so nothing is
// decided by it but the refusal of a Ctrl-Z end mark, which only a
// positioned write could cover; and nothing is read back after the write:
// without a lock that proves nothing (on GlusterFS most of the alarms it
// raised were false).
AppendResult appendUnlocked(SharedFile& file, const FirstLook& seen, const std::string& line) {
  if (seen.endMark())
    file.fail("write to", "its Ctrl-Z end mark can only be written over under a lock, and the file system gives none");
  EndSignalsHeld held;  // the write and its rollback run together
  file.append(line);
  return {false, true, file.startOfLast(line)};
}

AppendResult appendOnce(FileCalls& calls, const std::string& fileName, const std::string& line,
                        const AppendCheck& refuse) {
  SharedFile file(calls, fileName);
  if (!file.readable()) {
    bool locked = file.lock();
    EndSignalsHeld held;  // the write and its rollback run together
    file.append(line);
    return {false, !locked, file.startOfLast(line)};
  }
  // Before the lock, so the lock is held only for the write and the look
  // after it: the check's first say (the last is under the lock), and an
  // end that will have to be written over needs the descriptor that an
  // append-only file refuses, asked for before anything is written.
  FirstLook seen = lookAtEnd(file);
  if (refuse && refuse(file.readAt(0, seen.size))) return {true, false, 0};
  if ((seen.endMark() || seen.lineEndMissing()) && !file.prepareToPlace()) file.fail("write to", errno);
  if (!file.lock()) return appendUnlocked(file, seen, line);
  return appendLocked(file, line, refuse);
}

}  // namespace

AppendResult appendTextLine(const std::string& fileName, const std::string& line, const AppendCheck& refuse,
                            FileCalls& calls) {
  for (int attempt = 1;; ++attempt) {
    try {
      return appendOnce(calls, fileName, line, refuse);
    } catch (const StaleName&) {
      // Nothing of the line went in. The client looks the name up afresh
      // only once its cache of the name has run out.
      if (attempt == kAttempts) throwFileFailure(fileName, "open", ESTALE);
      calls.wait(kNameCacheTime * attempt);
    }
  }
}
