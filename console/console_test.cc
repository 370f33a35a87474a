#include "console/console.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_terminal.h"

TEST(Console, TeletypeUntilTheFirstClearOrPositioning) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.writeLine("Tovi:  WARNING");
  console.write("plain");
  EXPECT_FALSE(console.screenMode());
  EXPECT_EQ(terminal.teletypeOutput(), "Tovi:  WARNING\nplain");
  console.flush();
  EXPECT_EQ(terminal.presents(), 0);

  console.position(3, 4, false);
  console.write("on screen");
  EXPECT_TRUE(console.screenMode());
  EXPECT_EQ(terminal.teletypeOutput(), "Tovi:  WARNING\nplain");
  console.flush();
  EXPECT_EQ(cellsText(terminal.shown(), 3, 4, 12), "on screen");
  EXPECT_FALSE(terminal.shownCursorVisible());
}

TEST(Console, TypeAheadIsKeptInOrder) {
  ScriptedTerminal terminal;
  terminal.ahead(Key::byte('1')).ahead(keys::kLeft).type("2");
  Console console(terminal);
  console.clearScreen();  // the typed-ahead keys arrive here
  EXPECT_EQ(console.waitKey(), Key::byte('1'));
  EXPECT_EQ(console.waitKey(), keys::kLeft);
  EXPECT_EQ(console.waitKey(), Key::byte('2'));
  EXPECT_THROW(console.waitKey(), ScriptExhausted);
}

TEST(Console, WaitPresentsThePageBeforeBlocking) {
  ScriptedTerminal terminal;
  terminal.type("x");
  Console console(terminal);
  console.position(1, 1, true);
  console.write("ready");
  console.waitKey();
  EXPECT_EQ(cellsText(terminal.shown(), 1, 1, 5), "ready");
}

TEST(Console, F1IsAnOrdinaryKeyUnlessArmed) {
  ScriptedTerminal terminal;
  terminal.key(keys::kF1);
  Console console(terminal);
  EXPECT_EQ(console.waitKey(), keys::kF1);
}

struct TrapFixture {
  ScriptedTerminal terminal;
  Console console{terminal};
  int runs = 0;
  std::vector<Key> keysInHandler;

  void arm() {
    console.armHintKey([this] {
      ++runs;
      keysInHandler.push_back(console.waitKey());  // the key that closes the hint
    });
  }
};

TEST(HintTrap, F1IsTakenOutOfTheKeyStreamAndTheHandlerRunsAtTheWait) {
  TrapFixture f;
  f.terminal.type("1").key(keys::kF1).type("x").type("\r");
  f.arm();
  EXPECT_EQ(f.console.waitKey(), Key::byte('1'));
  EXPECT_EQ(f.console.waitKey(), Key::byte('\r'));  // F1 and the closing key never arrive here
  EXPECT_EQ(f.runs, 1);
  EXPECT_EQ(f.keysInHandler, std::vector<Key>{Key::byte('x')});
}

TEST(HintTrap, F1DuringTheHandlerRunsItOnceMoreAfterwardsNotInside) {
  TrapFixture f;
  f.terminal.key(keys::kF1).key(keys::kF1).key(keys::kF1).type("a").type("b").type("z");
  f.arm();
  EXPECT_EQ(f.console.waitKey(), Key::byte('z'));
  EXPECT_EQ(f.runs, 2);  // two F1s while the first ran still give one more run
  EXPECT_EQ(f.keysInHandler, (std::vector<Key>{Key::byte('a'), Key::byte('b')}));
}

TEST(HintTrap, RunsAtAnyConsoleOperationAndRestoresTheColours) {
  TrapFixture f;
  f.console.clearScreen();
  int foregroundSeen = -1;
  f.console.armHintKey([&] {
    ++f.runs;
    f.console.setColours(7, 1);
    foregroundSeen = f.console.model().foreground();
    f.console.waitKey();
  });
  f.terminal.ahead(keys::kF1).type("k");
  f.console.setColours(1, 7);  // F1 was typed while drawing: taken here, before the change
  EXPECT_EQ(f.runs, 1);
  EXPECT_EQ(foregroundSeen, 7);
  f.console.write("x");
  EXPECT_EQ(f.console.model().activePage().at(1, 1), (Cell{'x', 1, 7}));
}

TEST(HintTrap, ColoursInForceAtTheInterruptionComeBack) {
  TrapFixture f;
  f.console.clearScreen();
  f.console.setColours(1, 7);
  f.console.armHintKey([&] {
    f.console.setColours(7, 1);
    f.console.waitKey();
  });
  f.terminal.ahead(keys::kF1).type("k");
  f.console.write("y");  // interrupted between two writes of a screen
  EXPECT_EQ(f.console.model().activePage().at(1, 1), (Cell{'y', 1, 7}));
}

TEST(HintTrap, F1TypedBeforeArmingIsAnOrdinaryKey) {
  TrapFixture f;
  // Both keys come in one burst while the hint key is not armed yet.
  f.terminal.ahead(Key::byte('x')).ahead(keys::kF1).type("k");
  f.console.clearScreen();
  EXPECT_EQ(f.console.waitKey(), Key::byte('x'));
  f.arm();
  f.console.write("frame");
  EXPECT_EQ(f.console.waitKey(), keys::kF1);
  EXPECT_EQ(f.console.waitKey(), Key::byte('k'));
  EXPECT_EQ(f.runs, 0);
}

TEST(HintTrap, DisarmedF1IsDeliveredAgain) {
  TrapFixture f;
  f.terminal.type("k").key(keys::kF1);
  f.arm();
  EXPECT_EQ(f.console.waitKey(), Key::byte('k'));
  f.console.disarmHintKey();
  EXPECT_EQ(f.console.waitKey(), keys::kF1);
  EXPECT_EQ(f.runs, 0);
}

TEST(HintTrap, KeysTypedBeforeTheF1WaitForTheScreen) {
  TrapFixture f;
  f.console.clearScreen();
  f.arm();
  // One burst from the terminal: two arrows, F1, the key that closes the hint.
  f.terminal.ahead(keys::kRight).ahead(keys::kRight).ahead(keys::kF1).ahead(Key::byte('x')).type("\r");
  EXPECT_EQ(f.console.waitKey(), keys::kRight);
  EXPECT_EQ(f.runs, 1);
  EXPECT_EQ(f.keysInHandler, std::vector<Key>{Key::byte('x')});
  EXPECT_EQ(f.console.waitKey(), keys::kRight);
  EXPECT_EQ(f.console.waitKey(), Key::byte('\r'));
}

// The idle limit, on the scripted terminal: each then() is a wait that ran
// out without a key.
TEST(IdleLimit, EmptyWaitsAddUpAndAKeyStartsTheCountAgain) {
  using std::chrono::milliseconds;
  ScriptedTerminal terminal;
  auto timePasses = [] {};
  terminal.then(timePasses).then(timePasses).type("a").then(timePasses).then(timePasses).then(timePasses);
  Console console(terminal);
  console.setIdleLimit(milliseconds(3000));
  EXPECT_EQ(console.waitKeyFor(milliseconds(1000)), std::nullopt);
  EXPECT_EQ(console.waitKeyFor(milliseconds(1000)), std::nullopt);
  EXPECT_EQ(console.waitKeyFor(milliseconds(1000)), Key::byte('a'));  // 2 s idle, then a key
  EXPECT_EQ(console.waitKeyFor(milliseconds(1000)), std::nullopt);
  EXPECT_EQ(console.waitKeyFor(milliseconds(1000)), std::nullopt);
  EXPECT_THROW(console.waitKey(), IdleLimitReached);  // the last second runs out
  // No limit: waits are as long as asked for again.
  console.setIdleLimit(std::nullopt);
  terminal.then(timePasses).then(timePasses).then(timePasses).then(timePasses).type("b");
  EXPECT_EQ(console.waitKey(), Key::byte('b'));
}

TEST(IdleLimit, ReachedInTheHintAndTheConsoleStartsAfresh) {
  TrapFixture f;
  f.console.clearScreen();
  f.console.armHintKey([&f] {
    f.console.setWritePage(1);
    f.console.setViewPage(1);
    f.console.waitKey();
  });
  f.console.setIdleLimit(std::chrono::milliseconds(10));
  f.terminal.key(keys::kF1).then([] {});
  EXPECT_THROW(f.console.waitKey(), IdleLimitReached);
  f.console.startAfresh();
  EXPECT_EQ(f.console.model().writePage(), 0);
  EXPECT_EQ(f.console.model().viewPage(), 0);
  // F1 is an ordinary key again, and waits have no limit.
  f.terminal.then([] {}).key(keys::kF1);
  EXPECT_EQ(f.console.waitKey(), keys::kF1);
}

TEST(Console, DropTypeAheadDropsWhatWasTypedSoFar) {
  ScriptedTerminal terminal;
  Console console(terminal);
  terminal.ahead(Key::byte('1')).ahead(Key::byte('2'));
  console.clearScreen();  // '1' and '2' wait in the console
  terminal.ahead(Key::byte('3')).type("4");  // '3' waits in the terminal
  console.dropTypeAhead();
  EXPECT_EQ(console.waitKey(), Key::byte('4'));
}
