#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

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
