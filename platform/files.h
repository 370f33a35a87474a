#pragma once

#include <string>

// Every file of the program is opened here, by its DOS-style name
// (resolveDosPath: case does not matter), with the open retried when a
// signal interrupts it and the descriptor closed on exec.

// Opens `name` with the open(2) `flags` (O_CREAT creates it readable and
// writable for all, less the umask). Returns the descriptor, or -1 with
// errno set; nothing else is changed.
int openByDosName(const std::string& name, int flags);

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

// True when `name` opens for reading as DOS opens a file: a directory is
// not a file. Nothing stays open.
bool canOpenForReading(const std::string& name);

// True when `name` opens for appending, created when it is missing (an
// empty name never opens). Nothing stays open; a created file stays, empty.
bool canOpenForAppending(const std::string& name);
