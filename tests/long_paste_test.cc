// A long paste into a line of text: every key the trap looks at once, so
// the cost grows with the paste, not with its square; the line takes what
// fits and the F1 after the paste still brings the hint.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/line_input.h"
#include "tests/support/scripted_terminal.h"

namespace {

TEST(LongPaste, TheHintTrapLooksAtEachKeyOnce) {
  for (std::size_t length : {1000, 100000}) {
    ScriptedTerminal terminal;
    std::string paste(length, 'x');
    paste += '\r';
    // Pasted before the line starts, as one burst of type-ahead.
    for (char c : paste) terminal.ahead(Key::byte(static_cast<std::uint8_t>(c)));
    terminal.key(keys::kF1);
    Console console(terminal);
    int hints = 0;
    console.armHintKey([&] { ++hints; });
    console.clearScreen();
    console.position(22, 21, false);
    std::string line = readLine(console, 140);
    EXPECT_EQ(line, std::string(140, 'x'));
    // Each operation of the line looks only at what arrived since the last.
    EXPECT_LE(console.hintScanCost(), 2 * paste.size()) << length;
    EXPECT_EQ(console.waitKeyFor(std::chrono::milliseconds(1)), std::nullopt);
    EXPECT_EQ(hints, 1);
  }
}

}  // namespace
