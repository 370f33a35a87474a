#include "results/results_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(CountFields, CountsAsTheSplitterSplits) {
  const char* const lines[] = {
      "", ",", "a", "a,", "1,2,3,", "1,2,3", "\"a,b\",c,", "\"a,b\"", "\"a,b\",", "\"a,\"b,", "x\"a,b\",",
      "1,\"x,\",\"y,\"\",z\",2,", "\"\"\",", "\",\",\",", "\"open,2,3,", "1,\"a\"b\",c\",", ",,\"\",,",
  };
  for (const char* line : lines) EXPECT_EQ(countFields(line, ","), splitFieldCount(line, ",")) << line;
}

// Random lines of separators, quotes and letters, with separators of one
// byte, of a quote, and of several bytes.
TEST(CountFields, AgreesWithTheSplitterOnRandomLines) {
  std::mt19937 random(15);
  for (std::string_view separator : {",", ";", " ", "\"", "\xc2\xa7"}) {
    const std::string alphabet = std::string(separator) + std::string(separator) + "\"\"ab ";
    for (int n = 0; n < 20000; ++n) {
      std::string line;
      for (int length = static_cast<int>(random() % 24); length > 0; --length) line += alphabet[random() % alphabet.size()];
      ASSERT_EQ(countFields(line, separator), splitFieldCount(line, separator)) << "[" << line << "] " << separator;
    }
  }
}

}  // namespace
