/*
 * Feeds byte strings to a sniffer, without opening a file, and checks the encoding decided, the
 * byte-order mark flag and the encoding used for reading.
 */
#include "definition/definition_encoding.h"

#include <gtest/gtest.h>

namespace {

DefinitionEncoding decide(std::string_view bytes) {
  // True makes the sniffer stop at Ctrl-Z, so the 0x94 behind it cannot turn the last case into
  // code page 437.
  EncodingSniffer sniffer(true);
  sniffer.feed(bytes);
  return definitionEncoding(sniffer);
}

TEST(DefinitionEncoding, MarkOrValidUTF8MakesUTF8) {
  const struct {
    const char* bytes;
    std::optional<TextEncoding> own;
    bool mark;
    TextEncoding reading;
  } cases[] = {
      {"[Main]\r\nTitle=Canteen\r\n", std::nullopt, false, TextEncoding::cp437},
      {"\xEF\xBB\xBF[Main]\r\nTitle=Canteen\r\n", TextEncoding::utf8, true, TextEncoding::utf8},
      {"Title=M\xC3\xB6" "chten\r\n", TextEncoding::utf8, false, TextEncoding::utf8},
      {"Title=M\x94" "chten\r\n", TextEncoding::cp437, false, TextEncoding::cp437},
      {"Title=ok\r\n\x1A\x94", std::nullopt, false, TextEncoding::cp437},  // nothing after Ctrl-Z counts
  };
  for (const auto& c : cases) {
    DefinitionEncoding got = decide(c.bytes);
    // Checked apart from reading(), which gives cp437 both for plain ASCII and for a file decided
    // as cp437.
    EXPECT_EQ(got.own, c.own) << c.bytes;
    EXPECT_EQ(got.byteMark, c.mark) << c.bytes;
    EXPECT_EQ(got.reading(), c.reading) << c.bytes;
  }
}

}  // namespace
