#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/file_failure.h"

int openByDosName(const std::string& name, int flags) {
  std::string path = resolveDosPath(name);
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool canOpenForReading(const std::string& name) {
  OpenFile file(openByDosName(name, O_RDONLY));
  if (!file.isOpen()) return false;
  struct stat info {};
  return ::fstat(file.fd(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool canOpenForAppending(const std::string& name) {
  if (name.empty()) return false;
  return OpenFile(openByDosName(name, O_WRONLY | O_APPEND | O_CREAT)).isOpen();
}

std::size_t readAt(int fd, const std::string& fileName, char* buffer, std::size_t size, std::int64_t offset) {
  std::size_t got = 0;
  // pread may return less than asked before the end (a signal, a network
  // file system); only 0 means the end.
  while (got < size) {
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
