/*
 * Tries the two value checks on their own, with tables of texts they must take and texts they must
 * refuse.
 */
#include "app/station_words.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(StationWords, IdleMinutes) {
  // 10080 is the week itself (7 * 24 * 60) and passes, 10080.5 is just over it. "2." and ".5" show
  // that digits may be missing on one side of the point, "." that they may not on both.
  const struct {
    const char* text;
    std::optional<milliseconds> time;
  } cases[] = {
      {"5", milliseconds(300000)},    {"0.1", milliseconds(6000)},  {".5", milliseconds(30000)},
      {"2.", milliseconds(120000)},   {"0.05", milliseconds(3000)}, {"10080", milliseconds(604800000)},
      {"0.000001", milliseconds(1)},  // below a millisecond: one
      {"0", std::nullopt},            {"0.0", std::nullopt},        {"", std::nullopt},
      {".", std::nullopt},            {"-1", std::nullopt},         {"+1", std::nullopt},
      {"1e3", std::nullopt},          {"inf", std::nullopt},        {"nan", std::nullopt},
      {" 5", std::nullopt},           {"5 ", std::nullopt},         {"1.2.3", std::nullopt},
      {"10080.5", std::nullopt},      {"99999999999999999999", std::nullopt},
      {"5m", std::nullopt},           {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(idleTimeFromMinutes(c.text), c.time) << "\"" << c.text << "\"";
}

TEST(StationWords, QuitWord) {
  for (const char* word : {"stop", "X", "Close-Down!", "~9"}) EXPECT_TRUE(isQuitWord(word)) << word;
  // The blank (32) and 0x7f (127) lie just outside the accepted range; "~" (126) above is the last
  // character inside it.
  for (const char* word : {"", "two words", "tab\there", "\x03stop", "caf\xc3\xa9", "del\x7f"})
    EXPECT_FALSE(isQuitWord(word)) << word;
}

}  // namespace
