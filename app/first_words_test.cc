#include "app/first_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void noMode(Program&, std::string_view, const std::vector<std::string>&) {}

// A word ending in "=" takes the rest of the argument as its value; any
// other word matches only itself, exactly as typed; the table is tried in
// order and nothing but the first argument is looked at.
TEST(FirstWords, MatchTheFirstArgumentOnly) {
  const std::vector<FirstWord> table = {{"--check", noMode}, {"--export=", noMode}, {"-h", noMode}};
  struct Case { std::vector<std::string> arguments; const FirstWord* mode; std::string value; };
  for (const Case& c : {
           Case{{"--check", "SURVEY.DAT"}, &table[0], ""},
           Case{{"--export=out.csv"}, &table[1], "out.csv"},
           Case{{"--export="}, &table[1], ""},
           Case{{"-h"}, &table[2], ""},
           Case{{"--CHECK"}, nullptr, ""},       // never upper-cased
           Case{{"--check=x"}, nullptr, ""},     // not a word that takes a value
           Case{{"--export"}, nullptr, ""},
           Case{{"SURVEY.DAT", "--check"}, nullptr, ""},
           Case{{}, nullptr, ""},
       }) {
    std::optional<FirstWordMatch> match = matchFirstWord(table, c.arguments);
    EXPECT_EQ(match ? match->mode : nullptr, c.mode) << (c.arguments.empty() ? "" : c.arguments[0]);
    if (match) {
      EXPECT_EQ(match->value, c.value);
    }
  }
}

}  // namespace
