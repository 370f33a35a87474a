#include "results/results_encoding.h"

#include <gtest/gtest.h>

namespace {

EncodingSniffer sniffed(std::string_view bytes) {
  EncodingSniffer sniffer(true);
  sniffer.feed(bytes);
  return sniffer;
}

TEST(ResultsEncoding, FollowsTheDefinitionElseTheFileElseUTF8) {
  constexpr auto none = std::nullopt;
  const struct {
    std::optional<TextEncoding> definition;
    const char* results;
    TextEncoding encoding;
    bool conflicts;
  } cases[] = {
      {TextEncoding::cp437, "", TextEncoding::cp437, false},
      {TextEncoding::cp437, "1,2,\"caf\x82\"\r\n", TextEncoding::cp437, false},
      {TextEncoding::cp437, "1,2,\"caf\xC3\xA9\"\r\n", TextEncoding::cp437, false},
      {TextEncoding::utf8, "", TextEncoding::utf8, false},
      {TextEncoding::utf8, "1,2,\"caf\xC3\xA9\"\r\n", TextEncoding::utf8, false},
      {TextEncoding::utf8, "1,2,\"caf\x82\"\r\n", TextEncoding::utf8, true},
      {none, "", TextEncoding::utf8, false},
      {none, "1,2,3\r\n", TextEncoding::utf8, false},
      {none, "1,2,\"caf\xC3\xA9\"\r\n", TextEncoding::utf8, false},
      {none, "1,2,\"caf\x82\"\r\n", TextEncoding::cp437, false},
  };
  for (const auto& c : cases) {
    EncodingSniffer results = sniffed(c.results);
    EXPECT_EQ(resultsEncoding(c.definition, results), c.encoding) << c.results;
    EXPECT_EQ(resultsEncodingConflicts(c.definition, results), c.conflicts) << c.results;
  }
}

}  // namespace
