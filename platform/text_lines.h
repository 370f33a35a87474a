#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// What a code 26 (Ctrl-Z) byte means to a reader of text lines.
enum class CtrlZ {
  // An ordinary byte of a line.
  data,
  // The end of the file, wherever it stands, as DOS editors wrote it; the
  // bytes before it on its line still make a line. Every reader of the
  // program's own files takes it so, the definition and results readers
  // alike.
  endsFile,
};

// Streams the lines of a text file, one at a time, with the line ends DOS
// files and Linux files use: a line ends at a CR, and an LF right after
// the CR belongs to that line end; a lone LF ends a line too. A last line
// without a terminator counts; an empty file has no lines. Lines may be of
// any length and hold bytes of any value (code page 437 text); only the
// terminators are taken out. A line hands over at most its first `lineCap`
// bytes (no line of the program's files comes near kLineCap); the rest of
// it is skipped and counted, so a file of one endless line (a sparse file,
// a device of zeros) takes no more memory than a short one.
//
// The file is read in large chunks and scanned with memchr, so a file of a
// million lines streams about as fast as the system reads it; it is never
// held in memory as a whole.
class TextLines {
 public:
  static constexpr std::size_t kChunk = 64 * 1024;
  // A definition line matters only in its first hundreds of bytes, and a
  // results line of the largest questionnaire is about 15 KB.
  static constexpr std::size_t kLineCap = 64 * 1024;

  // The lines of the open file descriptor `fd`, which stays open (the
  // caller closes it), read `chunk` bytes at a time. A failed read throws
  // FileFailure naming `fileName`.
  TextLines(int fd, std::string fileName, CtrlZ ctrlZ = CtrlZ::data, std::size_t chunk = kChunk,
            std::size_t lineCap = kLineCap);
  // The lines of `bytes`, which are not copied and must outlive this.
  explicit TextLines(std::string_view bytes, CtrlZ ctrlZ = CtrlZ::data, std::size_t lineCap = kLineCap);
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  // Puts the next line, without its terminator, into `line` and returns
  // true; returns false (with `line` empty) when no line is left.
  bool next(std::string& line);

  // The physical number of the line next() returned last, counted from 1
  // (each CR, CR LF or LF ends one line); 0 before the first.
  long lineNumber() const { return lineNumber_; }

  // The bytes of the line next() returned last that it left out, being
  // over the cap; 0 for a whole line.
  std::size_t bytesCut() const { return bytesCut_; }
  // How many lines so far were over the cap, and the number of the first.
  long long linesCut() const { return linesCut_; }
  long firstLineCut() const { return firstLineCut_; }

  // True when no line is left: the next call of next() would return false.
  bool atEnd();

 private:
  bool refill();
  bool available();  // bytes are waiting (refills when needed)
  void skipLineFeedAfterCr();
  std::size_t nextStop();  // offset of the next CR, LF or (when it ends the file) Ctrl-Z

  int fd_ = -1;
  std::string fileName_;
  bool ctrlZEndsFile_ = false;
  std::vector<char> buffer_;
  const char* data_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t length_ = 0;
  // Offsets of the next CR, LF and Ctrl-Z at or after pos_, or length_
  // when the data in hand holds none; searched again only once passed, so
  // every byte is scanned once per kind.
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t nextCr_ = kUnknown;
  std::size_t nextLf_ = kUnknown;
  std::size_t nextCtrlZ_ = kUnknown;
  bool afterCr_ = false;  // the last line ended at a CR: an LF now still belongs to it
  bool ended_ = false;
  long lineNumber_ = 0;
  std::size_t lineCap_ = kLineCap;
  std::size_t bytesCut_ = 0;
  long long linesCut_ = 0;
  long firstLineCut_ = 0;
};

// A text file opened for reading by its DOS-style name (resolveDosPath)
// and read as TextLines; closed when this goes. A file that cannot be
// opened, or is not of `kind`, throws FileFailure naming it.
class TextFile {
 public:
  TextFile(const std::string& name, CtrlZ ctrlZ, FileKind kind);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  TextLines& lines() { return lines_; }

 private:
  int fd_;
  TextLines lines_;
};
