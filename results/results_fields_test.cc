#include "results/results_fields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(std::string_view line, std::string_view separator) {
  std::vector<std::string> fields;
  FieldSplitter splitter(line, separator);
  for (std::string_view field = splitter.next(); !splitter.ended(); field = splitter.next())
    fields.emplace_back(field);
  return fields;
}

TEST(FieldSplitter, OwnTextsInQuotesKeepTheirSeparators) {
  struct Case { const char* line; std::vector<std::string> fields; };
  for (const Case& c : {
           Case{"5,2,1,", {"5", "2", "1"}},
           Case{"5,2,1", {"5", "2"}},  // text after the last separator is no field
           Case{"\"by bus, fast\",2,", {"\"by bus, fast\"", "2"}},
           Case{"\"say \"hi\" now\",1,", {"\"say \"hi\" now\"", "1"}},
           Case{"\"unclosed,2,", {"\"unclosed", "2"}},
           Case{"1,\"closed at the end\"", {"1"}},
           Case{"a\"b,\"c,", {"a\"b", "\"c"}},
           Case{",,", {"", ""}},
       })
    EXPECT_EQ(split(c.line, ","), c.fields) << c.line;
}

// Counting gives the number of fields splitting gives, for any line, with
// a one-byte separator (a quote too) and one of two bytes.
TEST(FieldSplitter, CountedFieldsAreTheSplitFields) {
  std::mt19937 random(1994);
  const char* pieces[] = {"5", "", "\"", "\"by bus\"", "a", "\xC2\xA7", "\"\"", "x\"y"};
  for (const char* separator : {",", "\"", "\xC2\xA7"}) {
    for (int round = 0; round < 3000; ++round) {
      std::string line;
      for (int n = static_cast<int>(random() % 12); n > 0; --n) {
        line += pieces[random() % std::size(pieces)];
        if (random() % 2 == 0) line += separator;
      }
      ASSERT_EQ(countFields(line, separator), static_cast<int>(split(line, separator).size()))
          << testing::PrintToString(line) << " split by " << testing::PrintToString(std::string(separator));
    }
  }
}

}  // namespace
