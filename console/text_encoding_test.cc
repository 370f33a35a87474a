/*
 * Checks conversion between encoded bytes and the UTF-8 text held in cells, in both directions.
 * Bytes are decoded and encoded back, equal text is reached from both encodings, and characters an
 * encoding lacks must be refused by the encoder or reported with their column.
 */
#include "console/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, EveryCodePage437ByteRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  std::string text = decodeText(all, TextEncoding::cp437);
  EXPECT_EQ(encodeText(text, TextEncoding::cp437), all);
  EXPECT_EQ(decodeText("\x01\x82\xB0\x7F", TextEncoding::cp437), "☺é░⌂");
  // The explicit length keeps the zero byte; a bare literal would end there and give an empty
  // view.
  EXPECT_EQ(decodeText(std::string_view("\0", 1), TextEncoding::cp437), std::string_view("\0", 1));
}

TEST(TextEncoding, TheSameTextFromEitherEncodingIsTheSameCellText) {
  // The literals are split because a hex escape takes every hex digit after it: \x94 would swallow
  // the c of "chten".
  EXPECT_EQ(decodeText("M\x94" "chten \x9Ctre", TextEncoding::cp437),
            decodeText("M\xC3\xB6" "chten \xC2\xA3tre", TextEncoding::utf8));
  // A decomposed é reads as the composed one.
  EXPECT_EQ(decodeText("caf\x82", TextEncoding::cp437), decodeText("cafe\xCC\x81", TextEncoding::utf8));
}

TEST(TextEncoding, UTF8HoldsEverythingCodePage437Refuses) {
  const struct {
    char32_t c;
    bool cp437;
  } cases[] = {
      {U'a', true}, {U'é', true}, {U'░', true}, {U'☺', true}, {0, true},
      {U'€', false}, {U'ł', false}, {U'ж', false}, {0x4E2D, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canHold(TextEncoding::cp437, c.c), c.cp437) << std::hex << unsigned(c.c);
    EXPECT_TRUE(canHold(TextEncoding::utf8, c.c));
  }
  // A surrogate is no character by itself, so even UTF-8 has no form for it.
  EXPECT_FALSE(canHold(TextEncoding::utf8, 0xD800));

  EXPECT_EQ(encodeText("Größe 5°", TextEncoding::cp437), "Gr\x94\xE1" "e 5\xF8");
  EXPECT_EQ(encodeText("Größe 5°", TextEncoding::utf8), "Größe 5°");
  EXPECT_EQ(encodeText("5 €", TextEncoding::cp437), std::nullopt);
  EXPECT_EQ(encodeText("Łódź", TextEncoding::utf8), "Łódź");
}

TEST(TextEncoding, ReportsWhatWillShowAsAReplacement) {
  std::vector<UnshownCharacter> unshown = charactersNotShown("Ne\xCC\x81" "e \xE4\xB8\xAD\t", TextEncoding::utf8);
  ASSERT_EQ(unshown.size(), 2u);
  // Columns count from 1 after composition; with the accent counted separately, this would be 6.
  EXPECT_EQ(unshown[0].column, 5u);  // columns of the composed text: N é e ␠ 中
  EXPECT_EQ(unshown[0].character, U'\u4E2D');
  EXPECT_EQ(unshown[1].column, 6u);
  EXPECT_EQ(unshown[1].character, U'\t');
  EXPECT_TRUE(charactersNotShown("\x01\x09\xFF", TextEncoding::cp437).empty());
}

}  // namespace
