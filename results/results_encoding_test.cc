/*
 * Checks which encoding a results file is taken to be in, from the definition's encoding, if there
 * is one, and the bytes the file already holds. The first test feeds bytes straight to an
 * EncodingSniffer; the second goes through an open descriptor, where the use of the file, a Ctrl-Z
 * and the read offset also count. Each is a table of cases run by one loop, so a new rule is a new
 * row.
 */
#include "results/results_encoding.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/support/test_run.h"

namespace {

EncodingSniffer sniffed(std::string_view bytes) {
  EncodingSniffer sniffer(true);
  sniffer.feed(bytes);
  return sniffer;
}

// A definition wins even over bytes that speak against it; the bytes decide only where there is
// none. A lone byte 82 is not valid UTF-8, so it gives cp437, while C3 A9 is a whole UTF-8
// character and gives utf8. Only a utf8 definition over the byte 82 conflicts: in code page 437
// every byte is a character, so C3 A9 does not contradict cp437.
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

namespace {

// The decision over a results file: its bytes are read only where the
// answer depends on them, never past a Ctrl-Z, never from a device, and
// without moving the reader's offset.
TEST(ResultsEncoding, DecidedFromTheOpenFile) {
  constexpr auto none = std::nullopt;
  constexpr auto reading = ResultsUse::reading;
  constexpr auto appending = ResultsUse::appending;
  const std::string cp437 = "1,2,\"caf\x82\"\r\n";
  const std::string utf8 = "1,2,\"caf\xC3\xA9\"\r\n";
  const struct {
    std::optional<TextEncoding> definition;
    // The same cp437 bytes under a utf8 definition conflict when a line is to be appended, and do
    // not when the file is only read.
    ResultsUse use;
    std::optional<std::string> results;  // nullopt: /dev/null
    TextEncoding encoding;
    bool conflicts;
  } cases[] = {
      {none, reading, cp437, TextEncoding::cp437, false},
      {none, appending, cp437, TextEncoding::cp437, false},
      {none, reading, utf8, TextEncoding::utf8, false},
      {none, reading, "1,2,3\r\n\x1a" + cp437, TextEncoding::utf8, false},  // after the end mark
      {none, reading, std::nullopt, TextEncoding::utf8, false},
      {TextEncoding::utf8, appending, cp437, TextEncoding::utf8, true},
      {TextEncoding::utf8, reading, cp437, TextEncoding::utf8, false},
      {TextEncoding::utf8, appending, "1,2,3\r\n\x1a" + cp437, TextEncoding::utf8, false},
      {TextEncoding::cp437, appending, utf8, TextEncoding::cp437, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string name = c.results ? dir.write("r.res", *c.results) : "/dev/null";
    OpenFile file(::open(name.c_str(), O_RDONLY));
    ASSERT_TRUE(file.isOpen()) << name;
    // Starting away from 0 makes a decision that rewinds the file, or leaves the offset behind its
    // own reads, show in the last check.
    off_t at = ::lseek(file.fd(), 3, SEEK_SET);  // 0 on /dev/null
    ResultsEncodingDecision decided = decideResultsEncoding(c.definition, c.use, file.fd(), name);
    std::string shown = c.results.value_or("/dev/null");
    EXPECT_EQ(decided.encoding, c.encoding) << shown;
    EXPECT_EQ(decided.conflicts, c.conflicts) << shown;
    EXPECT_EQ(::lseek(file.fd(), 0, SEEK_CUR), at) << shown;
  }
  // No file at all (one that is yet to be created) shows nothing.
  EXPECT_EQ(decideResultsEncoding(std::nullopt, appending, -1, "new.res").encoding, TextEncoding::utf8);
}

}  // namespace
