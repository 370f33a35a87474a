#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// A stretch of a file: its bytes from `begin` up to `end`.
struct ByteRange {
  static constexpr std::int64_t kFileEnd = INT64_MAX;
  std::int64_t begin = 0;       // negative: from where the descriptor stands (see streamed)
  std::int64_t end = kFileEnd;  // kFileEnd: on to wherever the file ends
  // The rest of a file that cannot be read at an offset (a pipe, a
  // device), read on from where its descriptor stands.
  static constexpr ByteRange streamed() { return {-1, kFileEnd}; }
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

  // Reads the next bytes of a file into `into`, at most `size`: returns
  // how many, 0 at the end, or -1 with errno set.
  using ReadBytes = std::function<long(char* into, std::size_t size)>;

  // The lines of the open file descriptor `fd`, which stays open (the
  // caller closes it), read `chunk` bytes at a time. A failed read throws
  // FileFailure naming `fileName`.
  TextLines(int fd, std::string fileName, CtrlZ ctrlZ = CtrlZ::data, std::size_t chunk = kChunk,
            std::size_t lineCap = kLineCap);
  // The same over any source of bytes read as a file is (the fuzzer cuts
  // bytes in memory into reads of every size this way, without a system
  // call).
  TextLines(ReadBytes read, std::string fileName, CtrlZ ctrlZ = CtrlZ::data, std::size_t chunk = kChunk,
            std::size_t lineCap = kLineCap);
  // The lines of the bytes `range` of the open file `fd`, read with
  // positioned reads: the descriptor's offset is neither used nor moved,
  // so readers of several ranges can share one descriptor (a streamed()
  // range is read on from the offset instead). The range ends early where
  // the file does, so a file cut short while it is read gives fewer
  // lines, never a fault. A failed read throws FileFailure naming
  // `fileName`.
  TextLines(int fd, std::string fileName, ByteRange range, CtrlZ ctrlZ = CtrlZ::data, std::size_t chunk = kChunk,
            std::size_t lineCap = kLineCap);
  // The lines of `bytes`, which are not copied and must outlive this.
  explicit TextLines(std::string_view bytes, CtrlZ ctrlZ = CtrlZ::data, std::size_t lineCap = kLineCap);
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  // Puts the next line, without its terminator, into `line` and returns
  // true; returns false (with `line` empty) when no line is left.
  bool next(std::string& line);
  // The same without a copy: puts the next line into `line` as a view of
  // the bytes in hand and returns true, when they hold all of it (its end
  // included) and it is within the cap. Otherwise returns false, having
  // read nothing, and next() reads the line (or finds none left). The
  // views stay good until next() or atEnd() reads on, so several lines can
  // be worked on at once.
  bool nextInHand(std::string_view& line);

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

  // True once a Ctrl-Z that ends the file has ended the lines (a reader of
  // a later range of the same file then has no lines that count).
  bool endedAtCtrlZ() const { return endedAtCtrlZ_; }

 private:
  bool refill();
  bool available();  // bytes are waiting (refills when needed)
  void skipLineFeedAfterCr();
  std::size_t nextStop();  // offset of the next CR, LF or (when it ends the file) Ctrl-Z

  int fd_ = -1;
  ReadBytes read_;  // a source other than a descriptor, when set
  std::string fileName_;
  // Positioned reads: the offset of the next read and where the range
  // ends; at_ < 0 reads on from the descriptor's offset.
  std::int64_t at_ = -1;
  std::int64_t rangeEnd_ = ByteRange::kFileEnd;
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
  bool endedAtCtrlZ_ = false;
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

// The number of lines in the first `offset` bytes of the file `name` (a
// Ctrl-Z is a byte like any other there): the number of the line that
// starts at `offset`, less one. Reads only those bytes; a file that cannot
// be opened or read throws FileFailure naming it.
long linesBefore(const std::string& name, std::uint64_t offset);
