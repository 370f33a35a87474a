#include "console/encoding_sniffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SniffCase {
  const char* name;
  std::string bytes;
  std::optional<TextEncoding> own;
  bool byteMark = false;
};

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
  EXPECT_EQ(ownEncoding(whole), TextEncoding::cp437);
  EncodingSniffer dos(true);
  dos.feed(bytes);
  EXPECT_TRUE(dos.settled());
  EXPECT_EQ(ownEncoding(dos), std::nullopt);
}

TEST(EncodingSniffer, SettlesAsSoonAsTheBytesCannotBeUTF8) {
  EncodingSniffer sniffer;
  sniffer.feed("ok \xC3\xA9");
  EXPECT_FALSE(sniffer.settled());  // still UTF-8 so far: the rest must be seen
  sniffer.feed("\x82");
  EXPECT_TRUE(sniffer.settled());
}

}  // namespace
