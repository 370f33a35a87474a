/*
 * Forwards each file operation to the system, running most of them through one retry loop so that
 * a signal does not surface as a failure.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files.h"

namespace {

// Runs `call` again while a signal interrupts it.
template <typename Call>
auto retried(Call call) {
  // Declared outside the loop because the condition reads it; errno is tested only after a
  // negative result, as success leaves it unspecified.
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace

int FileCalls::open(const std::string& name, int flags) { return openByDosName(name, flags); }

// F_SETLKW blocks until the lock is granted, so a call may wait as long as another process holds
// the file.
int FileCalls::lockWhole(int fd, short type) {
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;  // from the start, l_len 0: the whole file and beyond
  return retried([&] { return ::fcntl(fd, F_SETLKW, &region); });
}

// Only an interrupted call is repeated: a short count goes back to the caller, who must handle the
// rest.
ssize_t FileCalls::write(int fd, const char* bytes, std::size_t count) {
  return retried([&] { return ::write(fd, bytes, count); });
}

ssize_t FileCalls::pwrite(int fd, const char* bytes, std::size_t count, off_t offset) {
  return retried([&] { return ::pwrite(fd, bytes, count, offset); });
}

ssize_t FileCalls::pread(int fd, char* bytes, std::size_t count, off_t offset) {
  return retried([&] { return ::pread(fd, bytes, count, offset); });
}

int FileCalls::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }

int FileCalls::fsync(int fd) { return retried([&] { return ::fsync(fd); }); }

int FileCalls::ftruncate(int fd, off_t length) {
  return retried([&] { return ::ftruncate(fd, length); });
}

// Not retried: Linux releases the descriptor even on EINTR, and a second close could hit a number
// another thread has just been given.
int FileCalls::close(int fd) { return ::close(fd); }

void FileCalls::wait(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

FileCalls& systemFileCalls() {
  static FileCalls calls;
  return calls;
}
