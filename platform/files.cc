/*
 * Opens files by DOS-style name and answers questions about them. openByDosName does the work: it
 * resolves the name, opens it without waiting and tests the descriptor it got. The two canOpen
 * probes call it and let a temporary OpenFile close the result, while sameFile only compares what
 * stat reports.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/file_failure.h"

namespace {

bool isOfKind(const struct stat& info, FileKind kind) {
  if (S_ISREG(info.st_mode)) return true;
  return kind == FileKind::regularOrDevice && S_ISCHR(info.st_mode);
}

}  // namespace

int openByDosName(const std::string& name, int flags, FileKind kind) {
  std::string path = resolveDosPath(name);
  int fd;
  // O_NONBLOCK lets a read-open of a FIFO return at once, so the kind test can refuse it.
  do fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  // Checked on what was opened, not on the name, which may change between.
  struct stat info {};
  // The first test that fails decides the error, so a directory gives EISDIR before isOfKind could
  // make it EINVAL.
  int error = 0;
  if (::fstat(fd, &info) != 0) error = errno;
  else if (S_ISDIR(info.st_mode)) error = EISDIR;
  else if (!isOfKind(info, kind)) error = EINVAL;
  else if ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = error;
    return -1;
  }
  return fd;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool canOpenForReading(const std::string& name) {
  return OpenFile(openByDosName(name, O_RDONLY, FileKind::regular)).isOpen();
}

bool canOpenForAppending(const std::string& name) {
  if (name.empty()) return false;
  return OpenFile(openByDosName(name, O_WRONLY | O_APPEND | O_CREAT, FileKind::regularOrDevice)).isOpen();
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(resolveDosPath(a).c_str(), &first) != 0 || ::stat(resolveDosPath(b).c_str(), &second) != 0) return false;
  // Inode numbers are unique only within one device, so both must match.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::size_t readAt(int fd, const std::string& fileName, char* buffer, std::size_t size, std::int64_t offset) {
  std::size_t got = 0;
  // pread may return less than asked before the end (a signal, a network
  // file system); only 0 means the end.
  while (got < size) {
    // With size 10 and offset 100, a first read of 4 bytes is followed by a request for 6 at 104.
    ssize_t n = ::pread(fd, buffer + got, size - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      throwFileFailure(fileName, "read", errno);
    }
  }
  return got;
}
