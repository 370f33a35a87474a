#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every file of the program is opened here, by its DOS-style name
// (resolveDosPath: case does not matter), with the open retried when a
// signal interrupts it and the descriptor closed on exec.

// What a file of the program may be. Anything else (a FIFO, a socket, a
// directory, a block device) is refused at once, so nothing ever waits in
// open for a writer or a reader that may never come.
enum class FileKind {
  regular,          // the data file
  regularOrDevice,  // the answer file: also a character device such as /dev/null
};

// Opens `name` with the open(2) `flags` (O_CREAT creates it readable and
// writable for all, less the umask), without waiting in open, and keeps it
// only when it is of `kind`. Returns the descriptor (blocking as usual from
// then on), or -1 with errno set: EISDIR for a directory, EINVAL for
// another file of the wrong kind. A FIFO opened for writing with nobody
// reading gives ENXIO. Nothing else is changed.
int openByDosName(const std::string& name, int flags, FileKind kind = FileKind::regularOrDevice);

// A descriptor that is closed when this goes; -1 holds none.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// True when `name` opens for reading and is a regular file (the data
// file). Nothing stays open.
bool canOpenForReading(const std::string& name);

// True when `name` opens for appending, created when it is missing (an
// empty name never opens), and is a regular file or a character device
// (the answer file). Nothing stays open; a created file stays, empty.
bool canOpenForAppending(const std::string& name);

// Reads up to `size` bytes of the open file `fd` at `offset` into
// `buffer`, without using or moving the descriptor's offset, and returns
// how many came: fewer only where the file ends (0 at or past its end).
// A failed read throws FileFailure naming `fileName`.
std::size_t readAt(int fd, const std::string& fileName, char* buffer, std::size_t size, std::int64_t offset);

// True when the names `a` and `b` (DOS-style) lead to one and the same
// file: the same device and inode, whatever the names, case or links.
// False when either cannot be looked at.
bool sameFile(const std::string& a, const std::string& b);
