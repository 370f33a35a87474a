/*
 * Tests how a results line splits into fields and that the fast count agrees with the splitting.
 * The first test spells out the expected fields; the other two take splitFieldCount as the measure
 * and hold countFields against it, on chosen lines and then on random ones.
 */
#include "results/results_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(std::string_view line, std::string_view separator) {
  std::vector<std::string> fields;
  FieldSplitter splitter(line, separator);
  // ended() is asked after next(), since the call that finds no further separator is the one that
  // sets it, and what that call returns is no field. Stopping at an empty field instead would lose
  // both fields of ",,".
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
           Case{"\"a,\"b,\"c,", {"\"a", "\"b", "\"c"}},  // none closes
           Case{"\"a,\"b,\"c\",", {"\"a,\"b,\"c\""}},   // the first runs to the one that closes
           Case{",,", {"", ""}},
       })
    EXPECT_EQ(split(c.line, ","), c.fields) << c.line;
}

TEST(CountFields, CountsAsTheSplitterSplits) {
  const char* const lines[] = {
      "", ",", "a", "a,", "1,2,3,", "1,2,3", "\"a,b\",c,", "\"a,b\"", "\"a,b\",", "\"a,\"b,", "x\"a,b\",",
      "1,\"x,\",\"y,\"\",z\",2,", "\"\"\",", "\",\",\",", "\"open,2,3,", "1,\"a\"b\",c\",", ",,\"\",,",
      "\"a,\"b,\"c,", "\"a,\"b,\"c\",", "1,\"a,\"b,2,\"c\"",
  };
  for (const char* line : lines) EXPECT_EQ(countFields(line, ","), splitFieldCount(line, ",")) << line;
}

// Random lines of separators, quotes and letters, with separators of one
// byte, of a quote, and of several bytes.
TEST(CountFields, AgreesWithTheSplitterOnRandomLines) {
  // The fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(15);
  for (std::string_view separator : {",", ";", " ", "\"", "\xc2\xa7"}) {
    // Separator and quote stand twice to come up more often than the letters. Bytes are drawn
    // singly, so a line may also hold half of the two-byte separator.
    const std::string alphabet = std::string(separator) + std::string(separator) + "\"\"ab ";
    for (int n = 0; n < 20000; ++n) {
      std::string line;
      for (int length = static_cast<int>(random() % 24); length > 0; --length) line += alphabet[random() % alphabet.size()];
      ASSERT_EQ(countFields(line, separator), splitFieldCount(line, separator)) << "[" << line << "] " << separator;
    }
  }
}

}  // namespace
