#include "platform/file_pieces.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/usable_cores.h"

namespace {

// The first line start at or after `at`: where the file ends when no line
// end follows.
std::int64_t nextLineStart(int fd, const std::string& fileName, std::int64_t at) {
  if (at <= 0) return 0;
  // The byte before `at` tells whether a line starts at `at`.
  std::int64_t from = at - 1;
  bool afterCr = false;
  char bytes[512];  // a few lines: a line start is near
  for (;;) {
    std::size_t got = readAt(fd, fileName, bytes, sizeof bytes, from);
    if (got == 0) return from;
    for (std::size_t i = 0; i < got; ++i) {
      char c = bytes[i];
      std::int64_t position = from + static_cast<std::int64_t>(i);
      // After a CR a line starts, unless an LF follows: then after it.
      if (afterCr) return c == '\n' ? position + 1 : position;
      if (c == '\n') return position + 1;
      afterCr = c == '\r';
    }
    from += static_cast<std::int64_t>(got);
  }
}

// The size of the open file `fd` when it is a regular file; a pipe or a
// device (or a file fstat cannot look at) has none and is streamed.
std::optional<std::int64_t> regularFileSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_size;
}

}  // namespace

int piecesWorthReading(std::int64_t size, int cores) {
  int most = std::clamp(cores, 1, kMostPieces);
  return static_cast<int>(std::clamp<std::int64_t>(size / kPieceBytes, 1, most));
}

std::vector<ByteRange> cutAtLineStarts(int fd, const std::string& fileName, std::int64_t size, int count) {
  count = std::max(count, 1);
  std::vector<ByteRange> pieces;
  std::int64_t begin = 0;
  for (int k = 1; k < count; ++k) {
    // Never before the last cut: one long line may run past several.
    std::int64_t nominal = static_cast<std::int64_t>(static_cast<__int128>(size) * k / count);
    std::int64_t cut = nextLineStart(fd, fileName, std::max(nominal, begin));
    if (cut >= size) break;  // no line starts after it: the last piece takes the rest
    if (cut == begin) continue;
    pieces.push_back({begin, cut});
    begin = cut;
  }
  pieces.push_back({begin, ByteRange::kFileEnd});
  return pieces;
}

std::vector<ByteRange> piecesOfAbout(int fd, const std::string& fileName, std::int64_t pieceBytes) {
  std::optional<std::int64_t> size = regularFileSize(fd);
  if (!size) return {ByteRange::streamed()};
  std::int64_t count = std::max<std::int64_t>(*size / std::max<std::int64_t>(pieceBytes, 1), 1);
  return cutAtLineStarts(fd, fileName, *size, static_cast<int>(std::min<std::int64_t>(count, INT32_MAX)));
}

std::vector<ByteRange> piecesToRead(int fd, const std::string& fileName, int wanted) {
  std::optional<std::int64_t> size = regularFileSize(fd);
  if (!size) return {ByteRange::streamed()};
  int count = wanted > 0 ? wanted : piecesWorthReading(*size, usableCores());
  return cutAtLineStarts(fd, fileName, *size, count);
}

namespace {

// Both ways of reading pieces: `handOver`, when given, runs for each piece
// in piece order after its read.
std::size_t readPieces(int fd, const std::string& fileName, CtrlZ ctrlZ, const std::vector<ByteRange>& pieces,
                       int threads, const std::function<void(std::size_t, TextLines&)>& read,
                       const std::function<void(std::size_t)>* handOver) {
  const std::size_t count = pieces.size();
  std::atomic<std::size_t> next{0};
  // The first piece that ended at a Ctrl-Z or failed: none after it counts.
  std::atomic<std::size_t> last{count};
  auto endAt = [&](std::size_t i) {
    for (std::size_t first = last.load(); i < first && !last.compare_exchange_weak(first, i);) {
    }
  };
  std::vector<std::exception_ptr> failures(count);
  std::mutex turns;
  std::size_t turn = 0;  // the piece to hand over next
  // The pieces read and waiting for their turn are fewer than the
  // threads, so each waits on a signal of its own: piece i on signal
  // i % threads, woken alone when its turn comes.
  const std::size_t slots = static_cast<std::size_t>(std::max(threads, 1));
  std::vector<std::condition_variable> turnCame(slots);
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      if (i <= last.load()) {
        try {
          TextLines lines(fd, fileName, pieces[i], ctrlZ);
          read(i, lines);
          if (lines.endedAtCtrlZ()) endAt(i);
        } catch (...) {
          failures[i] = std::current_exception();
          endAt(i);
        }
      }
      if (handOver == nullptr) continue;
      // Every piece takes its turn, so the next one can; by then every
      // earlier piece is read, and whether this one counts is settled.
      std::unique_lock<std::mutex> lock(turns);
      turnCame[i % slots].wait(lock, [&] { return turn == i; });
      if (i <= last.load() && !failures[i]) {
        try {
          (*handOver)(i);
        } catch (...) {
          failures[i] = std::current_exception();
          endAt(i);
        }
      }
      ++turn;
      turnCame[turn % slots].notify_one();
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < count && t < slots; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those running take the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  std::size_t counted = last.load() < count ? last.load() + 1 : count;
  for (std::size_t i = 0; i < counted; ++i)
    if (failures[i]) std::rethrow_exception(failures[i]);
  return counted;
}

}  // namespace

std::size_t readPiecesSideBySide(int fd, const std::string& fileName, CtrlZ ctrlZ, const std::vector<ByteRange>& pieces,
                                 int threads, const std::function<void(std::size_t, TextLines&)>& read) {
  return readPieces(fd, fileName, ctrlZ, pieces, threads, read, nullptr);
}

std::size_t readPiecesInOrder(int fd, const std::string& fileName, CtrlZ ctrlZ, const std::vector<ByteRange>& pieces,
                              int threads, const std::function<void(std::size_t, TextLines&)>& read,
                              const std::function<void(std::size_t)>& handOver) {
  return readPieces(fd, fileName, ctrlZ, pieces, threads, read, &handOver);
}
