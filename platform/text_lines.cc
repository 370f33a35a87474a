/*
 * Cuts bytes into lines by keeping one stretch of them in hand, from pos_ to length_ in data_, and
 * scanning it for the next stop. next() copies up to that stop and calls refill() whenever the
 * stretch runs out, so a line may span several reads; nextInHand() hands out views and never
 * reads. A CR ends its line at once, and afterCr_ remembers to drop an LF that follows, even one
 * from the next read. refill() overwrites the buffer, so pos_ must have reached length_ before it
 * runs.
 */
#include "platform/text_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_failure.h"
#include "platform/files.h"

namespace {

constexpr char kCtrlZ = 26;

// Offset of the first `c` in data[from, length), or length when none.
std::size_t find(const char* data, std::size_t from, std::size_t length, char c) {
  // Covers the empty text too, whose data pointer may be null and must not go to memchr.
  if (from >= length) return length;
  const void* hit = std::memchr(data + from, c, length - from);
  return hit == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(hit) - data);
}

int openForReading(const std::string& name, FileKind kind) {
  int fd = openByDosName(name, O_RDONLY, kind);
  if (fd < 0) throwFileFailure(name, "open", errno);
  return fd;
}

}  // namespace

TextLines::TextLines(int fd, std::string fileName, CtrlZ ctrlZ, std::size_t chunk, std::size_t lineCap)
    : fd_(fd),
      fileName_(std::move(fileName)),
      ctrlZEndsFile_(ctrlZ == CtrlZ::endsFile),
      buffer_(chunk > 0 ? chunk : 1),
      lineCap_(lineCap) {
  data_ = buffer_.data();
}

TextLines::TextLines(ReadBytes read, std::string fileName, CtrlZ ctrlZ, std::size_t chunk, std::size_t lineCap)
    : TextLines(-1, std::move(fileName), ctrlZ, chunk, lineCap) {
  read_ = std::move(read);
}

// A short range needs no more buffer than its bytes.
TextLines::TextLines(int fd, std::string fileName, ByteRange range, CtrlZ ctrlZ, std::size_t chunk, std::size_t lineCap)
    : TextLines(fd, std::move(fileName), ctrlZ,
                range.begin >= 0 && range.end - range.begin < static_cast<std::int64_t>(chunk)
                    ? static_cast<std::size_t>(std::max<std::int64_t>(range.end - range.begin, 1))
                    : chunk,
                lineCap) {
  at_ = range.begin < 0 ? -1 : range.begin;
  rangeEnd_ = range.end;
}

// buffer_ stays empty and fd_ stays -1: all the bytes are in hand from the start, so refill() has
// nothing to add.
TextLines::TextLines(std::string_view bytes, CtrlZ ctrlZ, std::size_t lineCap)
    : ctrlZEndsFile_(ctrlZ == CtrlZ::endsFile), data_(bytes.data()), length_(bytes.size()), lineCap_(lineCap) {}

bool TextLines::refill() {
  if (fd_ < 0 && !read_) return false;
  std::size_t got;
  if (read_) {
    long n;
    do n = read_(buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) throwFileFailure(fileName_, "read", errno);
    got = static_cast<std::size_t>(n);
  } else if (at_ >= 0) {
    if (at_ >= rangeEnd_) return false;
    auto want = static_cast<std::size_t>(std::min<std::int64_t>(rangeEnd_ - at_, static_cast<std::int64_t>(buffer_.size())));
    // A short read (the file was cut meanwhile) is what there is.
    got = readAt(fd_, fileName_, buffer_.data(), want, at_);
    at_ += static_cast<std::int64_t>(got);
  } else {
    ssize_t n;
    do n = ::read(fd_, buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) throwFileFailure(fileName_, "read", errno);
    got = static_cast<std::size_t>(n);
  }
  if (got == 0) return false;
  pos_ = 0;
  length_ = got;
  // The cached stops are offsets into the old bytes and mean nothing in the new ones.
  nextCr_ = nextLf_ = nextCtrlZ_ = kUnknown;
  return true;
}

bool TextLines::available() { return pos_ < length_ || refill(); }

void TextLines::skipLineFeedAfterCr() {
  if (!afterCr_) return;
  if (!available()) return;  // the flag stays: nothing can follow anyway
  afterCr_ = false;
  if (data_[pos_] == '\n') ++pos_;
}

std::size_t TextLines::nextStop() {
  // A stop found earlier holds until pos_ passes it. With no CR in hand nextCr_ is length_, so a
  // stretch with LF ends alone is searched for CR just once.
  if (nextCr_ == kUnknown || nextCr_ < pos_) nextCr_ = find(data_, pos_, length_, '\r');
  if (nextLf_ == kUnknown || nextLf_ < pos_) nextLf_ = find(data_, pos_, length_, '\n');
  std::size_t stop = std::min(nextCr_, nextLf_);
  if (ctrlZEndsFile_) {
    if (nextCtrlZ_ == kUnknown || nextCtrlZ_ < pos_) nextCtrlZ_ = find(data_, pos_, length_, kCtrlZ);
    stop = std::min(stop, nextCtrlZ_);
  }
  return stop;
}

bool TextLines::atEnd() {
  if (ended_) return true;
  skipLineFeedAfterCr();
  if (!available()) {
    ended_ = true;
  } else if (ctrlZEndsFile_ && data_[pos_] == kCtrlZ) {
    ended_ = endedAtCtrlZ_ = true;
  }
  return ended_;
}

bool TextLines::next(std::string& line) {
  line.clear();
  bytesCut_ = 0;
  if (atEnd()) return false;
  ++lineNumber_;
  // From here on at least one byte belongs to this line or ends it.
  for (;;) {
    std::size_t stop = nextStop();
    std::size_t length = stop - pos_;
    // The inner min keeps the room left from going below zero. With a cap of 4 and reads "abc" and
    // "def", the first adds 3 bytes, the second 1, and bytesCut_ becomes 2.
    std::size_t kept = std::min(length, lineCap_ - std::min(lineCap_, line.size()));
    line.append(data_ + pos_, kept);
    bytesCut_ += length - kept;
    pos_ = stop;
    if (stop == length_) {
      if (refill()) continue;
      // The source ended without a terminator: what was gathered is still a line.
      ended_ = true;
      break;
    }
    char c = data_[stop];
    // nextStop() gives a Ctrl-Z only when it ends the file, so as data it never gets here.
    if (c == kCtrlZ) {
      ended_ = endedAtCtrlZ_ = true;
      break;
    }
    ++pos_;
    afterCr_ = c == '\r';
    break;
  }
  if (bytesCut_ > 0 && linesCut_++ == 0) firstLineCut_ = lineNumber_;
  return true;
}

bool TextLines::nextInHand(std::string_view& line) {
  if (ended_) return false;
  std::size_t from = pos_;
  if (afterCr_) {
    // Whether an LF follows the CR is unknown until more is read, which is next()'s work.
    if (from == length_) return false;
    if (data_[from] == '\n') ++from;
  }
  if (from == length_) return false;
  std::size_t saved = pos_;
  // nextStop() searches from pos_, so the leftover LF must be behind it or it would pass for an
  // empty line.
  pos_ = from;
  std::size_t stop = nextStop();
  // A line past the bytes in hand or over the cap, and a Ctrl-Z first in
  // a line (no line at all), are next()'s.
  if (stop == length_ || stop - from > lineCap_ || (data_[stop] == kCtrlZ && stop == from)) {
    // Puts the LF back with afterCr_ still set, so next() drops it itself.
    pos_ = saved;
    return false;
  }
  bytesCut_ = 0;
  ++lineNumber_;
  line = std::string_view(data_ + from, stop - from);
  if (data_[stop] == kCtrlZ) {
    ended_ = endedAtCtrlZ_ = true;
    pos_ = stop;
    return true;
  }
  pos_ = stop + 1;
  afterCr_ = data_[stop] == '\r';
  return true;
}

TextFile::TextFile(const std::string& name, CtrlZ ctrlZ, FileKind kind)
    : fd_(openForReading(name, kind)), lines_(fd_, name, ctrlZ) {}

TextFile::~TextFile() { ::close(fd_); }

long linesBefore(const std::string& name, std::uint64_t offset) {
  OpenFile file(openForReading(name, FileKind::regularOrDevice));
  // An offset inside a line counts that started line too: offset 4 in "a\r\nb" gives 2.
  TextLines lines(file.fd(), name, ByteRange{0, static_cast<std::int64_t>(offset)}, CtrlZ::data);
  std::string line;
  long count = 0;
  while (lines.next(line)) ++count;
  return count;
}
