#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

// The system calls the locked append makes on a shared file, in one place,
// so that a test can stand in for a file system that refuses locks, shows
// a stale view of the file, or fails a write. Each call returns what its
// POSIX namesake returns, with errno set on failure; the real ones retry
// when a signal interrupts them. A test double overrides only the calls
// it changes.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // open(2) of `name` by its DOS-style name (openByDosName).
  virtual int open(const std::string& name, int flags);
  // fcntl(F_SETLKW) on the whole file and beyond; `type` F_WRLCK or F_UNLCK.
  virtual int lockWhole(int fd, short type);
  virtual ssize_t write(int fd, const char* bytes, std::size_t count);
  virtual ssize_t pwrite(int fd, const char* bytes, std::size_t count, off_t offset);
  virtual ssize_t pread(int fd, char* bytes, std::size_t count, off_t offset);
  virtual int fstat(int fd, struct stat* info);
  virtual int fsync(int fd);
  virtual int ftruncate(int fd, off_t length);
  virtual int close(int fd);
  // Lets `time` pass (the real one sleeps).
  virtual void wait(std::chrono::milliseconds time);
};

// The real calls.
FileCalls& systemFileCalls();
