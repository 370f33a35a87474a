#include "platform/locked_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_failure.h"
#include "platform/files.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kCtrlZReach = 128;  // a Ctrl-Z this close to the end marks the end

// A text file open for the length of one append.
class AppendFile {
 public:
  explicit AppendFile(const std::string& name) : name_(name) {
    fd_ = openByDosName(name, O_RDWR | O_CREAT);
    // A file the station may write but not read (a drop box) still takes
    // the line, without the look at its end.
    if (fd_ < 0 && errno == EACCES) {
      fd_ = openByDosName(name, O_WRONLY | O_CREAT);
      readable_ = false;
    }
    if (fd_ < 0) fail("open", errno);
  }
  ~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Waits for the whole file to be ours. Stations sharing the file over
  // the network all take this lock; a file system without locks gets the
  // line anyway, in one write.
  void lock() {
    if (setLock(F_WRLCK) == 0) return;
    int error = errno;
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL) return;
    fail("lock", error);
  }
  void unlock() { setLock(F_UNLCK); }

  off_t size() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("read", errno);
    return info.st_size;
  }

  bool readable() const { return readable_; }

  // Up to `count` bytes from `offset` on (fewer when the file ends first).
  std::string readAt(off_t offset, off_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("read", errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

  // Writes `bytes` at `offset` in one call; on failure puts back what
  // stood from `offset` on (`saved`), so no part of the line is left.
  void writeAt(off_t offset, const std::string& bytes, const std::string& saved) {
    ssize_t n;
    do n = ::pwrite(fd_, bytes.data(), bytes.size(), offset);
    while (n < 0 && errno == EINTR);
    int error = n < 0 ? errno : ENOSPC;  // a short write means the disk is full
    if (n == static_cast<ssize_t>(bytes.size())) {
      off_t end = offset + static_cast<off_t>(bytes.size());
      // What stood after a Ctrl-Z and is not covered by the line goes.
      if (end < offset + static_cast<off_t>(saved.size()) && ::ftruncate(fd_, end) != 0) error = errno;
      else if (::fsync(fd_) == 0 || errno == EINVAL || errno == EROFS) return;  // a device keeps nothing to flush
      else error = errno;
    }
    restore(offset, saved);
    fail("write to", error);
  }

  void close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail("write to", errno);
  }

 private:
  int setLock(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;  // from the start, l_len 0: the whole file and beyond
    int result;
    do result = ::fcntl(fd_, F_SETLKW, &region);
    while (result != 0 && errno == EINTR);
    return result;
  }

  void restore(off_t offset, const std::string& saved) {
    if (::ftruncate(fd_, offset) == 0 && !saved.empty())
      (void)!::pwrite(fd_, saved.data(), saved.size(), offset);
    (void)::fsync(fd_);
  }

  [[noreturn]] void fail(const std::string& doing, int error) {
    if (fd_ >= 0) {
      unlock();
      ::close(fd_);
      fd_ = -1;
    }
    throwFileFailure(name_, doing, error);
  }

  std::string name_;
  int fd_ = -1;
  bool readable_ = true;
};

}  // namespace

off_t appendTextLine(const std::string& fileName, std::string line) {
  AppendFile file(fileName);
  file.lock();
  // The last 128 bytes, and the one before them: the byte before the
  // place where writing starts decides whether a line end is missing.
  off_t size = file.size();
  const off_t reach = static_cast<off_t>(kCtrlZReach) + 1;
  off_t tailStart = !file.readable() ? size : size < reach ? 0 : size - reach;
  std::string last = file.readable() ? file.readAt(tailStart, reach) : std::string();
  std::size_t searchFrom = last.size() > kCtrlZReach ? last.size() - kCtrlZReach : 0;
  std::size_t z = last.find(kCtrlZ, searchFrom);
  std::size_t at = z == std::string::npos ? last.size() : z;
  off_t start = tailStart + static_cast<off_t>(at);
  std::string saved = last.substr(at);  // what the line overwrites, put back on failure
  off_t lineStart = start;
  if (at > 0 && last[at - 1] != '\r' && last[at - 1] != '\n') {
    // A last line edited by hand without its line end is closed first,
    // so this interview does not run on from it.
    line.insert(0, "\r\n");
    lineStart += 2;
  }
  file.writeAt(start, line, saved);
  file.unlock();
  file.close();
  return lineStart;
}
