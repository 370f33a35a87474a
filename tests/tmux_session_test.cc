#include "tests/support/tmux_session.h"

#include <gtest/gtest.h>

#include <csignal>

// The helper itself, on a plain shell command, so a fault in it is not
// mistaken for one of the program.
TEST(TmuxSession, ShowsOutputKeysAndExitStatus) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(shellCommand("printf 'ready\\n'; read line; echo \"got $line\"; exit 3"));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(1, "ready")) << tmux.lastScreen();
  tmux.sendText("abc");
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitForRow(3, "got abc")) << tmux.lastScreen();
  EXPECT_EQ(tmux.waitForExit(), 3);
  EXPECT_EQ(tmux.rows().size(), 25u);
  EXPECT_EQ(tmux.row(1), "ready");  // no "Pane is dead" line pushed it away
}

TEST(TmuxSession, GivesUpAfterTheTimeout) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(shellCommand("sleep 30"));
  ASSERT_TRUE(tmux.started());
  EXPECT_FALSE(tmux.waitFor("never", std::chrono::milliseconds(200)));
  EXPECT_FALSE(tmux.waitForExit(std::chrono::milliseconds(200)).has_value());
  EXPECT_TRUE(tmux.signal(SIGKILL));
  EXPECT_TRUE(tmux.waitUntil([&](const auto&) { return tmux.exited(); }));
}
