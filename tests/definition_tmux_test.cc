// A faulty definition file in a real terminal: the reader's screen comes up
// exactly, over the title screen, and stays after the program has ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

TEST(DefinitionTmux, ReaderErrorScreensAppearExactlyAndEndWithStatusTwo) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"E3", "Title=T\r\n[01]\r\nType=XYZ\r\nPrompt=p\r\n",
       {"Tovi:  FATAL ERROR", "       The TYPE= specified for question 01 is invalid.",
        "       Datafile format MUST be TYPE=xxx where xxx = BAR, OPT or YES"}},
      {"E10", "Title=T\r\n[07]\r\nType=bar\r\nPrompt=p\r\nLo=low\r\n",
       {"Tovi:  FATAL ERROR", "       No HI= has been found for question 07",
        "       The datafile MUST contain a HI= line for each", "       question of TYPE=BAR."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("bad.dat", c.file);
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    TmuxSession tmux({TOVI_BINARY, "bad.dat"}, options);
    ASSERT_TRUE(tmux.started());
    // tmux may learn of the exit before it has read the last bytes the
    // program wrote: wait for the screen, then for the status.
    EXPECT_TRUE(tmux.waitFor(c.rows.back())) << tmux.lastScreen();
    EXPECT_EQ(tmux.waitForExit(), kExitWrongInput) << tmux.lastScreen();
    std::vector<std::string> rows = tmux.rows();
    ASSERT_GE(rows.size(), c.rows.size() + 1);
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rows[i], c.rows[i]) << "row " << i + 1;
    EXPECT_EQ(rows[c.rows.size()], "");
    // Cleared in the title screen's colours: light grey on blue.
    std::vector<std::string> coloured = tmux.rowsWithColours();
    EXPECT_NE(coloured[0].find("\x1b[44m"), std::string::npos) << coloured[0];
  }
}
