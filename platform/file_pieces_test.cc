#include "platform/file_pieces.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_run.h"

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& bytes, CtrlZ ctrlZ) {
  TextLines lines(bytes, ctrlZ);
  Lines all;
  for (std::string line; lines.next(line);) all.push_back(line);
  return all;
}

// The lines of the pieces that count, in piece order.
Lines linesInPieces(int fd, const std::vector<ByteRange>& pieces, CtrlZ ctrlZ, int threads) {
  std::vector<Lines> each(pieces.size());
  std::size_t counted = readPiecesSideBySide(fd, "pieces.txt", ctrlZ, pieces, threads, [&](std::size_t i, TextLines& lines) {
    for (std::string line; lines.next(line);) each[i].push_back(line);
  });
  Lines all;
  for (std::size_t i = 0; i < counted; ++i) all.insert(all.end(), each[i].begin(), each[i].end());
  return all;
}

// A file open for reading and for writing; removed when this goes.
struct PieceFile {
  TempDir dir;
  std::string path;
  OpenFile file;
  OpenFile writing;
  explicit PieceFile(const std::string& bytes)
      : path(dir.write("pieces.txt", bytes)),
        file(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
        writing(::open(path.c_str(), O_WRONLY | O_CLOEXEC)) {}
  int fd() const { return file.fd(); }
  // The file holds `bytes` from now on.
  void holds(const std::string& bytes) const {
    ASSERT_EQ(::ftruncate(writing.fd(), 0), 0);
    ASSERT_EQ(::pwrite(writing.fd(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }
};

// Where a cut lands: the file is `before` + `after`, cut in two halves so
// the nominal cut falls between them (`after` padded to the same length).
struct CutCase {
  const char* what;
  std::string before;
  std::string after;
  std::int64_t expectedCut;  // where the second piece begins; -1: one piece
};

TEST(FilePieces, CutsMoveOnToTheNextLineStart) {
  PieceFile f("");
  for (const CutCase& c : {
           CutCase{"at a line start after CR LF", "ab\r\n", "cd\r\n", 4},
           CutCase{"between CR and LF", "ab\r", "\ncd\r\n", 4},
           CutCase{"after a lone CR", "ab\r", "cd\r\n", 3},
           CutCase{"after a lone LF", "ab\n", "cd\r\n", 3},
           CutCase{"after LF CR: the CR ends the next, empty line", "ab\n\r", "cd\r\n", 4},
           CutCase{"inside a line", "abc", "de\r\nf", 7},
           CutCase{"inside a quoted field holding a line end", "x,\"a\r", "\nb\",\r\nc", 6},
           CutCase{"just before a Ctrl-Z", "ab\r\n", "\x1a" "cd\r\n", 4},
           CutCase{"just after a Ctrl-Z", "ab\x1a", "cd\r\nef", 7},
           CutCase{"no line end after the cut", "abc", "defghi", -1},
       }) {
    std::string after = c.after;
    std::string before = c.before;
    if (after.size() < before.size()) after.resize(before.size(), 'x');
    before.insert(0, after.size() - c.before.size(), 'y');  // both halves the same length
    std::int64_t shift = static_cast<std::int64_t>(before.size() - c.before.size());
    f.holds(before + after);
    std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>((before + after).size()), 2);
    if (c.expectedCut < 0) {
      ASSERT_EQ(pieces.size(), 1u) << c.what;
    } else {
      ASSERT_EQ(pieces.size(), 2u) << c.what;
      EXPECT_EQ(pieces[0].begin, 0) << c.what;
      EXPECT_EQ(pieces[0].end, c.expectedCut + shift) << c.what;
      EXPECT_EQ(pieces[1].begin, c.expectedCut + shift) << c.what;
    }
    EXPECT_EQ(pieces.back().end, ByteRange::kFileEnd) << c.what;
  }
}

// One line longer than several pieces: the cuts behind it fall together.
TEST(FilePieces, ALongLineTakesTheCutsItRunsPast) {
  std::string bytes = "a\r\n" + std::string(1000, 'x') + "\r\nb\r\nc";
  PieceFile f(bytes);
  std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>(bytes.size()), 8);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].end, 1005);
  EXPECT_EQ(linesInPieces(f.fd(), pieces, CtrlZ::data, 8), (Lines{"a", std::string(1000, 'x'), "b", "c"}));
}

// Random bytes rich in line ends, quotes and Ctrl-Z, in random numbers of
// pieces on random numbers of threads: the lines are those of the file
// read in one piece, in order, a Ctrl-Z hiding every later line.
TEST(FilePieces, PiecesGiveTheLinesOfTheWholeFile) {
  std::mt19937 random(16);
  const char alphabet[] = {'a', 'b', ',', '"', '\r', '\n', '\r', '\n', '\x1a'};
  PieceFile f("");
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 200, ' ');
    for (char& c : bytes) {
      c = alphabet[random() % sizeof alphabet];
      if (c == '\x1a' && random() % 4 != 0) c = 'z';  // Ctrl-Z now and then only
    }
    f.holds(bytes);
    int count = 1 + static_cast<int>(random() % 24);
    int threads = 1 + static_cast<int>(random() % 3);
    std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>(bytes.size()), count);
    for (CtrlZ ctrlZ : {CtrlZ::data, CtrlZ::endsFile})
      ASSERT_EQ(linesInPieces(f.fd(), pieces, ctrlZ, threads), linesOf(bytes, ctrlZ))
          << testing::PrintToString(bytes) << " in " << count << " pieces";
  }
}

// Another station's failed append is rolled back by cutting the file
// short: the pieces behind the new end are empty, the one it falls in
// ends there, and the lines are those of the shorter file.
TEST(FilePieces, AFileCutShortAfterTheCutsGivesItsRemainingLines) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  PieceFile f(bytes);
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, bytes.size() / 3, bytes.size() / 2 + 3, bytes.size() - 1}) {
    f.holds(bytes);
    std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>(bytes.size()), 7);
    ASSERT_EQ(::truncate(f.path.c_str(), static_cast<off_t>(length)), 0);
    EXPECT_EQ(linesInPieces(f.fd(), pieces, CtrlZ::endsFile, 7), linesOf(bytes.substr(0, length), CtrlZ::endsFile))
        << length;
  }
}

// The file shrinks and grows again while it is read, over and over:
// reads come back short or empty, and nothing breaks.
TEST(FilePieces, AFileCutShortWhileReadIsNoFault) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "7.25,1,2,\r\n";
  PieceFile f(bytes);
  std::atomic<bool> done{false};
  std::thread station([&] {
    for (int i = 0; !done; ++i) {
      ASSERT_EQ(::ftruncate(f.writing.fd(), static_cast<off_t>((i * 7919) % bytes.size())), 0);
      ASSERT_EQ(::pwrite(f.writing.fd(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
  });
  for (int round = 0; round < 50; ++round) {
    std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>(bytes.size()), 8);
    EXPECT_LE(linesInPieces(f.fd(), pieces, CtrlZ::endsFile, 8).size(), 20000u + pieces.size());
  }
  done = true;
  station.join();
}

TEST(FilePieces, AFileIsWorthAPiecePerMegabyteUpToTheCores) {
  struct Case { std::int64_t size; int cores; int pieces; };
  for (const Case& c : {
           Case{0, 15, 1},
           Case{kPieceBytes - 1, 15, 1},
           Case{3 * kPieceBytes + 5, 15, 3},
           Case{70 * kPieceBytes, 15, 15},
           Case{70 * kPieceBytes, 1, 1},
           Case{70 * kPieceBytes, 0, 1},
           Case{1000 * kPieceBytes, 256, kMostPieces},  // memory stays flat on any machine
       })
    EXPECT_EQ(piecesWorthReading(c.size, c.cores), c.pieces) << c.size << " bytes on " << c.cores << " cores";
}

// A pipe cannot be read at an offset: it is one piece, read straight on.
TEST(FilePieces, APipeIsReadInOnePiece) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  OpenFile reading(ends[0]);
  const std::string bytes = "a\r\nb\nc";
  ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(ends[1]);
  std::vector<ByteRange> pieces = piecesToRead(reading.fd(), "pipe", 8);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(linesInPieces(reading.fd(), pieces, CtrlZ::endsFile, 8), (Lines{"a", "b", "c"}));
}

// A piece that fails is the run's failure, unless a Ctrl-Z before it hid it.
TEST(FilePieces, AFailureCountsOnlyWhereItsLinesWould) {
  for (bool hidden : {false, true}) {
    std::string bytes = std::string(hidden ? "a\x1a\r\n" : "a,\r\n") + "b\r\nc\r\nd\r\n";
    PieceFile f(bytes);
    std::vector<ByteRange> pieces = cutAtLineStarts(f.fd(), f.path, static_cast<std::int64_t>(bytes.size()), 4);
    ASSERT_EQ(pieces.size(), 4u);
    auto read = [&](std::size_t i, TextLines& lines) {
      if (i == 2) throw std::runtime_error("piece 2");
      for (std::string line; lines.next(line);) {
      }
    };
    for (int threads : {1, 4}) {
      if (hidden)
        EXPECT_EQ(readPiecesSideBySide(f.fd(), f.path, CtrlZ::endsFile, pieces, threads, read), 1u);
      else
        EXPECT_THROW(readPiecesSideBySide(f.fd(), f.path, CtrlZ::endsFile, pieces, threads, read), std::runtime_error);
    }
  }
}

// Pieces handed over in order: every piece that counts once, 0, 1, 2 ...,
// never two at once, never more than `threads` read and waiting; the lines
// in the order handed over are the lines of the file.
TEST(FilePieces, PiecesInOrderAreHandedOverInTheFilesOrder) {
  std::mt19937 random(61);
  const char alphabet[] = {'a', ',', '\r', '\n', '\n', '\x1a'};
  PieceFile f("");
  for (int round = 0; round < 150; ++round) {
    std::string bytes(random() % 300, ' ');
    for (char& c : bytes) {
      c = alphabet[random() % sizeof alphabet];
      if (c == '\x1a' && random() % 8 != 0) c = 'z';
    }
    f.holds(bytes);
    int threads = 1 + static_cast<int>(random() % 5);
    std::vector<ByteRange> pieces = piecesOfAbout(f.fd(), f.path, 1 + static_cast<std::int64_t>(random() % 40));
    std::vector<Lines> each(pieces.size());
    std::vector<std::size_t> handed;
    Lines inOrder;
    std::atomic<int> waiting{0};
    std::atomic<int> mostWaiting{0};
    std::atomic<bool> handing{false};
    std::size_t counted = readPiecesInOrder(
        f.fd(), f.path, CtrlZ::endsFile, pieces, threads,
        [&](std::size_t i, TextLines& lines) {
          for (std::string line; lines.next(line);) each[i].push_back(line);
          int now = ++waiting;
          for (int most = mostWaiting; now > most && !mostWaiting.compare_exchange_weak(most, now);) {
          }
        },
        [&](std::size_t i) {
          EXPECT_FALSE(handing.exchange(true));
          handed.push_back(i);
          inOrder.insert(inOrder.end(), each[i].begin(), each[i].end());
          --waiting;
          handing = false;
        });
    std::vector<std::size_t> expected(counted);
    for (std::size_t i = 0; i < counted; ++i) expected[i] = i;
    ASSERT_EQ(handed, expected) << testing::PrintToString(bytes);
    ASSERT_EQ(inOrder, linesOf(bytes, CtrlZ::endsFile)) << testing::PrintToString(bytes);
    EXPECT_LE(mostWaiting.load(), threads);
  }
}

// Output that fails (a full disk) ends the reading: nothing later is
// handed over, and the failure is the run's.
TEST(FilePieces, AFailedHandOverEndsTheReading) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "line\r\n";
  PieceFile f(bytes);
  std::vector<ByteRange> pieces = piecesOfAbout(f.fd(), f.path, 60);
  ASSERT_GT(pieces.size(), 8u);
  for (int threads : {1, 4}) {
    std::vector<std::size_t> handed;
    EXPECT_THROW(readPiecesInOrder(
                     f.fd(), f.path, CtrlZ::endsFile, pieces, threads,
                     [](std::size_t, TextLines& lines) {
                       for (std::string line; lines.next(line);) {
                       }
                     },
                     [&](std::size_t i) {
                       if (i == 3) throw std::runtime_error("disk full");
                       handed.push_back(i);
                     }),
                 std::runtime_error);
    EXPECT_EQ(handed, (std::vector<std::size_t>{0, 1, 2})) << threads;
  }
}

}  // namespace
