/*
 * Runs each sample through capitals() under both encodings. The input is UTF-8 either way, so the
 * argument selects only the capitalisation rule: "łódź" gives "ŁÓDŹ" under one and "łóDź" under
 * the other.
 */
#include "console/text_capitals.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCapitals, EveryLetterInUTF8OnlyAToZInCodePage437) {
  const struct {
    const char* text;
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"köln 2024", "KÖLN 2024", "KöLN 2024"},
      {"łódź", "ŁÓDŹ", "łóDź"},
      {"straße", "STRAßE", "STRAßE"},
      {"αθήνα", "ΑΘΉΝΑ", "αθήνα"},
      {"москва", "МОСКВА", "москва"},
      {"crème brûlée", "CRÈME BRÛLÉE", "CRèME BRûLéE"},
      {"€ 2,50 ░", "€ 2,50 ░", "€ 2,50 ░"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(capitals(c.text, TextEncoding::utf8), c.utf8) << c.text;
    EXPECT_EQ(capitals(c.text, TextEncoding::cp437), c.cp437) << c.text;
  }
}

}  // namespace
