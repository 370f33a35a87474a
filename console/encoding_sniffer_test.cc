/*
 * Checks that the verdict on a file's encoding depends on its bytes alone, not on how they were
 * cut up for reading. Fixed cases are fed in several piece sizes, and two short tests cover Ctrl-Z
 * as the end of the file and the point where reading may stop. The last test compares random bytes
 * fed singly, fed in chunks, and sniffed in separate pieces that are then appended in file order.
 */
#include "console/encoding_sniffer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

struct SniffCase {
  const char* name;
  std::string bytes;
  std::optional<TextEncoding> own;
  bool byteMark = false;
};

// A mark decides for UTF-8 even when broken bytes follow, since ownEncoding() asks for it first.
// In the case cut off at the end no byte is wrong by itself: two bytes of a three-byte sequence
// are still pending, so validUtf8() is false and the answer is code page 437.
const SniffCase kCases[] = {
    {"empty", "", std::nullopt},
    {"ASCII", "[Main]\r\nTitle=Lunch\r\n\x1A", std::nullopt},
    {"UTF-8", "Title=M\xC3\xB6" "chten \xE2\x82\xAC", TextEncoding::utf8},
    {"UTF-8 four bytes", "x\xF0\x9F\x98\x80", TextEncoding::utf8},
    {"byte-order mark", "\xEF\xBB\xBF[Main]", TextEncoding::utf8, true},
    {"byte-order mark, then broken", "\xEF\xBB\xBF\x82", TextEncoding::utf8, true},
    {"code page 437", "Title=caf\x82", TextEncoding::cp437},
    {"box lines that look like a lead byte", "\xC3\xC4\xC4", TextEncoding::cp437},
    {"cut off at the end", "ok \xE2\x82", TextEncoding::cp437},
    {"overlong", "\xC0\x80", TextEncoding::cp437},
    {"surrogate", "\xED\xA0\x80", TextEncoding::cp437},
    {"UTF-8 then code page 437", "\xC3\xBC then \x81", TextEncoding::cp437},
    {"mark not at the start", "x\xEF\xBB\xBF", TextEncoding::utf8},
    {"long ASCII runs around a letter", std::string(37, 'a') + "\xC3\xA9" + std::string(29, 'b'), TextEncoding::utf8},
    {"long ASCII runs cut a sequence", std::string(40, 'a') + "\xC3" + std::string(20, 'b'), TextEncoding::cp437},
    {"high byte after sixteen ASCII", std::string(16, 'a') + "\x82", TextEncoding::cp437},
};

TEST(EncodingSniffer, DecidesTheSameWhateverThePieces) {
  for (const SniffCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Pieces below eight bytes never reach the loop that skips ASCII a word at a time; 9 and 1000
    // do. Sizes 1 and 2 also split the three-byte mark, which must still be recognised.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{9}, std::size_t{1000}}) {
      EncodingSniffer sniffer;
      for (std::size_t at = 0; at < c.bytes.size(); at += piece) sniffer.feed(std::string_view(c.bytes).substr(at, piece));
      EXPECT_EQ(ownEncoding(sniffer), c.own) << "pieces of " << piece;
      EXPECT_EQ(sniffer.startsWithByteMark(), c.byteMark);
    }
  }
}

TEST(EncodingSniffer, CtrlZEndsTheFileWhenAsked) {
  std::string bytes = "Title=x\x1A\x82\x82";
  EncodingSniffer whole;
  whole.feed(bytes);
  // Without the flag code 26 is ordinary ASCII, so the 0x82 after it counts.
  EXPECT_EQ(ownEncoding(whole), TextEncoding::cp437);
  EncodingSniffer dos(true);
  dos.feed(bytes);
  // Settled because the file has ended, not because a byte was invalid: only "Title=x" was taken,
  // which is plain ASCII.
  EXPECT_TRUE(dos.settled());
  EXPECT_EQ(ownEncoding(dos), std::nullopt);
}

TEST(EncodingSniffer, SettlesAsSoonAsTheBytesCannotBeUTF8) {
  EncodingSniffer sniffer;
  sniffer.feed("ok \xC3\xA9");
  EXPECT_FALSE(sniffer.settled());  // still UTF-8 so far: the rest must be seen
  // 0x82 is a continuation byte with no sequence open, so no later byte can make the text valid
  // again.
  sniffer.feed("\x82");
  EXPECT_TRUE(sniffer.settled());
}

// Random bytes rich in sequences, broken ones and Ctrl-Z: fed in chunks of
// any size, or cut at line starts into pieces sniffed apart and appended,
// they give the verdict of feeding them one byte at a time.
TEST(EncodingSniffer, ChunksAndPiecesGiveTheVerdictOfTheWhole) {
  struct Verdict {
    bool mark, high, valid, settled;
    bool operator==(const Verdict&) const = default;
  };
  auto verdict = [](const EncodingSniffer& s) {
    return Verdict{s.startsWithByteMark(), s.holdsHighByte(), s.validUtf8(), s.settled()};
  };
  // The fixed seed gives the same byte strings on each run, so a failure can be repeated.
  std::mt19937 random(8);
  // The high bytes can combine into é (C3 A9), € (E2 82 AC) and the byte-order mark (EF BB BF), as
  // well as into broken sequences.
  const char alphabet[] = {'a', 'b', '\n', '\r', '\x1a', '\xC3', '\xA9', '\xE2', '\x82', '\xAC', '\xEF', '\xBB', '\xBF'};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 40, ' ');
    // At least two thirds of the bytes come out as 'a', so that runs of eight ASCII bytes turn up
    // next to the sequences.
    for (char& c : bytes) c = random() % 3 == 0 ? alphabet[random() % std::size(alphabet)] : 'a';
    for (bool stopAtCtrlZ : {false, true}) {
      EncodingSniffer byByte(stopAtCtrlZ);
      for (char c : bytes) byByte.feed(std::string_view(&c, 1));
      EncodingSniffer chunks(stopAtCtrlZ);
      for (std::size_t at = 0, size; at < bytes.size(); at += size) {
        size = 1 + random() % 20;
        chunks.feed(std::string_view(bytes).substr(at, size));
      }
      ASSERT_EQ(verdict(chunks), verdict(byByte)) << testing::PrintToString(bytes);
      // Pieces begin after a line end, or at the start.
      EncodingSniffer pieces(stopAtCtrlZ);
      for (std::size_t begin = 0; begin < bytes.size();) {
        // The search starts up to nine bytes ahead, so a piece may hold several line ends. When it
        // starts past the last one, the result is npos and the piece takes the rest.
        std::size_t end = bytes.find_first_of("\r\n", begin + random() % 10);
        end = end == std::string::npos ? bytes.size() : end + 1;
        EncodingSniffer piece(stopAtCtrlZ);
        piece.feed(std::string_view(bytes).substr(begin, end - begin));
        // A mark at the start of a later piece must not count, as it is not at the start of the
        // file. A first piece that begins with Ctrl-Z has taken no byte but has ended, so the next
        // one must not replace it.
        pieces.append(piece);
        begin = end;
      }
      ASSERT_EQ(ownEncoding(pieces), ownEncoding(byByte)) << testing::PrintToString(bytes);
      ASSERT_EQ(pieces.startsWithByteMark(), byByte.startsWithByteMark()) << testing::PrintToString(bytes);
    }
  }
}

}  // namespace
