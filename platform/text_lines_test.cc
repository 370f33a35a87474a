/*
 * Feeds the line reader bytes in different ways and compares the lines, numbers and cuts that come
 * out. Some tests write a temporary file and read it through readAll(), which also checks that the
 * end stays the end; others read straight from memory, where nothing is refilled. Line ends, the
 * cap and Ctrl-Z are placed at and around the borders of reads, as that is where state must carry
 * over from one read to the next. A randomized test holds nextInHand() against next() alone.
 */
#include "platform/text_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_failure.h"
#include "platform/files.h"
#include "tests/support/test_run.h"

namespace {

using Lines = std::vector<std::string>;

// Reads to the end, then asks once more: an ended reader must stay ended and leave no old text in
// `line`.
Lines readAll(TextLines& lines) {
  Lines all;
  std::string line;
  while (lines.next(line)) all.push_back(line);
  EXPECT_TRUE(lines.atEnd());
  EXPECT_FALSE(lines.next(line));
  EXPECT_TRUE(line.empty());
  return all;
}

constexpr std::size_t kNoCap = static_cast<std::size_t>(-1);

Lines fromMemory(const std::string& bytes, CtrlZ ctrlZ, std::size_t lineCap = TextLines::kLineCap) {
  TextLines lines(bytes, ctrlZ, lineCap);
  return readAll(lines);
}

Lines fromFile(const std::string& bytes, CtrlZ ctrlZ, std::size_t lineCap = TextLines::kLineCap) {
  TempDir dir;
  OpenFile file(::open(dir.write("lines.txt", bytes).c_str(), O_RDONLY));
  TextLines lines(file.fd(), "lines.txt", ctrlZ, TextLines::kChunk, lineCap);
  return readAll(lines);
}

struct LineCase {
  const char* name;
  std::string bytes;
  CtrlZ ctrlZ;
  Lines expected;
};

using namespace std::string_literals;

// The expected lists follow from one rule: a CR takes a directly following LF with it, an LF takes
// nothing. So "a\r\r\nb" has an empty line between the two CRs, and "a\n\rb" one between LF and
// CR. The s suffix keeps a literal whole past its code 0 byte, and literals are split after \x1a
// where the next letter would be read as a hex digit.
const LineCase kLineCases[] = {
    {"empty file", "", CtrlZ::data, {}},
    {"CR", "a\rb\r", CtrlZ::data, {"a", "b"}},
    {"CR LF", "a\r\nb\r\n", CtrlZ::data, {"a", "b"}},
    {"LF", "a\nb\n", CtrlZ::data, {"a", "b"}},
    {"LF CR is two line ends", "a\n\rb", CtrlZ::data, {"a", "", "b"}},
    {"mixed", "a\r\nb\nc\rd", CtrlZ::data, {"a", "b", "c", "d"}},
    {"no final terminator", "one\r\ntwo", CtrlZ::data, {"one", "two"}},
    {"empty lines", "\r\n\r\n\n\r", CtrlZ::data, {"", "", "", ""}},
    {"CR CR LF", "a\r\r\nb", CtrlZ::data, {"a", "", "b"}},
    {"lone terminator", "\n", CtrlZ::data, {""}},
    {"code 0 and high bytes", "a\0b\xff\xb0\r\n\x80"s, CtrlZ::data, {"a\0b\xff\xb0"s, "\x80"}},
    {"Ctrl-Z is data", "a\x1a" "b\r\n\x1a", CtrlZ::data, {"a\x1a" "b", "\x1a"}},
    {"Ctrl-Z ends the file", "a\r\nb\x1a" "c\r\nd\r\n", CtrlZ::endsFile, {"a", "b"}},
    {"Ctrl-Z after a line end", "a\r\n\x1a\r\nb", CtrlZ::endsFile, {"a"}},
    {"Ctrl-Z after a CR", "a\r\x1a", CtrlZ::endsFile, {"a"}},
    {"Ctrl-Z first", "\x1a" "a\r\n", CtrlZ::endsFile, {}},
    {"without Ctrl-Z", "a\r\nb", CtrlZ::endsFile, {"a", "b"}},
};

TEST(TextLines, LineEnds) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(fromMemory(c.bytes, c.ctrlZ), c.expected) << c.name;
    EXPECT_EQ(fromFile(c.bytes, c.ctrlZ), c.expected) << c.name << " (file)";
  }
}

// Lines and line ends that straddle the reads of the file.
TEST(TextLines, ChunkBoundaries) {
  const std::size_t chunk = 64 * 1024;
  // With full reads, these lengths put the CR LF at the end of the first read, then split between
  // two reads, then wholly in the second, then after one more byte of the line.
  for (std::size_t cut : {chunk - 2, chunk - 1, chunk, chunk + 1}) {
    std::string first(cut, 'x');
    std::string bytes = first + "\r\n" + "second\r\n";
    EXPECT_EQ(fromFile(bytes, CtrlZ::data, kNoCap), (Lines{first, "second"})) << cut;
    EXPECT_EQ(fromFile(first + "\r\n", CtrlZ::endsFile, kNoCap), (Lines{first})) << cut;
    // The Ctrl-Z comes first after a line end, so it adds no empty line; at a cut of chunk - 1 it
    // is also the first byte of a new read.
    EXPECT_EQ(fromFile(first + "\r\x1a" "tail", CtrlZ::endsFile, kNoCap), (Lines{first})) << cut;
  }
}

TEST(TextLines, VeryLongLineWithoutACap) {
  std::string longLine(3 * 1000 * 1000 + 7, 'q');
  longLine[123456] = '\0';
  EXPECT_EQ(fromFile(longLine + "\nend", CtrlZ::data, kNoCap), (Lines{longLine, "end"}));
  EXPECT_EQ(fromMemory(longLine, CtrlZ::data, kNoCap), (Lines{longLine}));
}

// A line over the cap hands over its first bytes; the rest is skipped and
// counted, and the lines after it come whole.
TEST(TextLines, LinesOverTheCapAreCut) {
  const std::size_t cap = TextLines::kLineCap;
  std::string kept(cap, 'k');
  // 262149 bytes, of which the cap keeps 65536 and cuts 196613; the file reader must refill
  // several times after the cap is reached.
  std::string longLine = kept + std::string(3 * TextLines::kChunk + 5, 'x');
  std::string bytes = "first\r\n" + longLine + "\r\n" + kept + "\n" + longLine + "\x1a" "tail\r\n";
  for (bool file : {false, true}) {
    TempDir dir;
    OpenFile open(::open(dir.write("lines.txt", bytes).c_str(), O_RDONLY));
    TextLines fromFd(open.fd(), "lines.txt", CtrlZ::endsFile);
    TextLines fromBytes(bytes, CtrlZ::endsFile);
    TextLines& lines = file ? fromFd : fromBytes;
    std::string line;
    struct Expected {
      std::string line;
      std::size_t cut;
    };
    for (const Expected& e : {Expected{"first", 0}, {kept, longLine.size() - cap}, {kept, 0}, {kept, longLine.size() - cap}}) {
      ASSERT_TRUE(lines.next(line)) << file;
      EXPECT_EQ(line, e.line) << file << " line " << lines.lineNumber();
      EXPECT_EQ(lines.bytesCut(), e.cut) << file << " line " << lines.lineNumber();
    }
    EXPECT_FALSE(lines.next(line)) << file;  // the Ctrl-Z in the cut part ends the file
    EXPECT_EQ(lines.linesCut(), 2) << file;
    EXPECT_EQ(lines.firstLineCut(), 2) << file;
  }
}

// Many short lines with CR LF across many reads: every line arrives intact.
TEST(TextLines, ManyLines) {
  std::string bytes;
  // The number after a lone CR starts with a digit, which must survive the check for an LF.
  for (int i = 0; i < 50000; ++i) bytes += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
  Lines lines = fromFile(bytes, CtrlZ::data);
  ASSERT_EQ(lines.size(), 50000u);
  for (int i = 0; i < 50000; ++i) ASSERT_EQ(lines[static_cast<std::size_t>(i)], std::to_string(i));
}

TEST(TextLines, AtEndLooksAhead) {
  TextLines lines(std::string_view("a\r\n"));
  EXPECT_FALSE(lines.atEnd());
  std::string line;
  EXPECT_TRUE(lines.next(line));
  EXPECT_TRUE(lines.atEnd());  // the LF belongs to the first line's end
}

TEST(TextLines, MissingFileIsAFileFailure) {
  TempDir dir;
  EXPECT_THROW(TextFile(dir.file("none.dat"), CtrlZ::data, FileKind::regular), FileFailure);
}

TEST(TextLines, FileOfAnotherKindIsAFileFailure) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
  // A directory and a FIFO are refused even where devices are allowed, and /dev/null where only a
  // regular file will do.
  EXPECT_THROW(TextFile(dir.path().string(), CtrlZ::data, FileKind::regularOrDevice), FileFailure);
  EXPECT_THROW(TextFile(dir.file("fifo.dat"), CtrlZ::data, FileKind::regularOrDevice), FileFailure);
  EXPECT_THROW(TextFile("/dev/null", CtrlZ::data, FileKind::regular), FileFailure);
}

TEST(TextLines, ReadFailureIsAFileFailure) {
  TempDir dir;
  int writeOnly = ::open(dir.write("lines.txt", "x\r\n").c_str(), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  TextLines lines(writeOnly, "lines.txt");  // open, but cannot be read
  std::string line;
  EXPECT_THROW(lines.next(line), FileFailure);
  ::close(writeOnly);
}

TEST(TextLines, FileNamesIgnoreCase) {
  TempDir dir;
  dir.write("Survey.Dat", "x\r\n");
  TextFile file(dir.file("SURVEY.DAT"), CtrlZ::data, FileKind::regular);
  EXPECT_EQ(readAll(file.lines()), (Lines{"x"}));
}

}  // namespace

namespace {

// Each CR, CR LF or LF ends one line, so a fault can name the line an
// editor shows; a CR LF split across two reads is still one line end.
TEST(TextLines, LineNumbersCountPhysicalLines) {
  struct Case { std::string bytes; std::size_t chunk; std::vector<long> numbers; };
  for (const Case& c : {
           Case{"a\rb\r\nc\nd", TextLines::kChunk, {1, 2, 3, 4}},
           Case{"\r\n\r\n\n\r", TextLines::kChunk, {1, 2, 3, 4}},
           Case{"a\r\nb\r\n", 2, {1, 2}},  // the LF of each line end comes in the next read
           Case{"a\nb\x1a" "c\nd\n", TextLines::kChunk, {1, 2}},
       }) {
    TempDir dir;
    std::string path = dir.write("lines.txt", c.bytes);
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The Ctrl-Z case counts the line it cuts short, so "a\nb" before it gives 1 and 2 and the
    // lines behind it get no number.
    TextLines lines(fd, path, CtrlZ::endsFile, c.chunk);
    EXPECT_EQ(lines.lineNumber(), 0);
    std::vector<long> numbers;
    std::string line;
    while (lines.next(line)) numbers.push_back(lines.lineNumber());
    ::close(fd);
    EXPECT_EQ(numbers, c.numbers) << c.bytes.size() << " bytes, chunk " << c.chunk;
  }
}

// Lines read without a copy, as many at once as are in hand, mixed at
// random with next(): the same lines, numbers and cuts as next() alone, in
// reads of any size, under any cap.
TEST(TextLines, LinesInHandAreTheLinesOfNext) {
  struct Read {
    std::string line;
    long number;
    std::size_t cut;
    bool operator==(const Read&) const = default;
  };
  // A fixed seed gives the same rounds in every run, so a failure can be repeated.
  std::mt19937 random(26);
  // Line ends fill four of the seven places, so short and empty lines and CR LF pairs are
  // frequent.
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', '\x1a'};
  TempDir dir;
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 60, ' ');
    for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
    std::string path = dir.write("lines.txt", bytes);
    // Texts of up to 59 bytes in reads of 1 to 12 make lines and CR LF pairs fall across reads
    // often, and a cap of 1 to 8 cuts some of them.
    std::size_t chunk = 1 + random() % 12;
    std::size_t cap = 1 + random() % 8;
    CtrlZ ctrlZ = random() % 2 ? CtrlZ::endsFile : CtrlZ::data;
    auto readWith = [&](bool inHand) {
      OpenFile file(::open(path.c_str(), O_RDONLY));
      TextLines lines(file.fd(), path, ctrlZ, chunk, cap);
      std::vector<Read> reads;
      std::vector<std::string_view> views;  // good until next() reads on
      std::string line;
      for (;;) {
        std::string_view view;
        // About one time in four next() is called although a line may be in hand, to mix the two;
        // nextInHand() also gives up by itself at the end of a read.
        if (inHand && random() % 4 != 0 && lines.nextInHand(view)) {
          views.push_back(view);
          reads.push_back({std::string(view), lines.lineNumber(), lines.bytesCut()});
          continue;
        }
        // next() may refill the buffer under the views, so they are checked before it. They belong
        // to the last entries of `reads`: with 5 reads and 2 views, views[0] matches reads[3].
        for (std::size_t i = 0; i < views.size(); ++i)
          EXPECT_EQ(views[i], reads[reads.size() - views.size() + i].line);
        views.clear();
        if (!lines.next(line)) break;
        reads.push_back({line, lines.lineNumber(), lines.bytesCut()});
      }
      EXPECT_TRUE(lines.atEnd());
      return std::pair(reads, std::pair(lines.linesCut(), lines.firstLineCut()));
    };
    ASSERT_EQ(readWith(true), readWith(false))
        << testing::PrintToString(bytes) << " chunk " << chunk << " cap " << cap;
  }
}

TEST(TextLines, LinesBeforeAnOffset) {
  struct Case { std::string bytes; std::uint64_t offset; long lines; };
  // Longer than the line cap and three reads, so a cut line must still count as one.
  const std::string big(3 * TextLines::kChunk + 7, 'x');
  for (const Case& c : {
           Case{"", 0, 0},
           Case{"a,\r\nb,\r\n", 0, 0},
           Case{"a,\r\nb,\r\n", 4, 1},
           Case{"a,\r\nb,\r\n", 8, 2},
           Case{"a,\r\nb,\r\nc,\r\n", 8, 2},  // what comes after is not read
           Case{"a\rb\nc", 4, 2},
           Case{"a\x1a\r\nb\r\n", 4, 1},  // a Ctrl-Z ends no file here
           Case{big + "\r\n" + big + "\r\n", 2 * big.size() + 4, 2},
       }) {
    TempDir dir;
    EXPECT_EQ(linesBefore(dir.write("RESULTS.DAT", c.bytes), c.offset), c.lines)
        << c.bytes.size() << " bytes, offset " << c.offset;
  }
  // The file is opened even for offset 0, where no byte would be read.
  EXPECT_THROW(linesBefore("/nonexistent/RESULTS.DAT", 0), FileFailure);
}

}  // namespace
