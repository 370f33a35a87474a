// The built binary (and the tty probe) on a real terminal: tmux at 80 x 25.
// These catch what only a terminal shows: escape sequences, glyphs,
// colours, the screen left standing, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

const std::string kTovi = TOVI_BINARY;
const std::string kProbe = TOVI_TTY_PROBE;

class TerminalTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  TmuxOptions here() const {
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    return options;
  }
  TempDir dir;
};

std::string joined(const std::vector<std::string>& rows, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i <= last && i < rows.size(); ++i) text += rows[i] + "\n";
  return text;
}

bool hasRow(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

// The modes the terminal is normally in, as `stty -a` lists them.
void expectNormalModes(const std::string& sttyOutput) {
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon"}) {
    std::string on = std::string(" ") + mode + " ";
    std::string off = std::string(" -") + mode + " ";
    std::string text = " " + sttyOutput;
    for (char& c : text)
      if (c == '\n') c = ' ';
    EXPECT_NE(text.find(on), std::string::npos) << mode << " is not back on:\n" << sttyOutput;
    EXPECT_EQ(text.find(off), std::string::npos) << mode << " is still off:\n" << sttyOutput;
  }
}

TEST_F(TerminalTmux, UsageLinesAtTheShellsCursor) {
  TmuxSession tmux(shellCommand("echo BEFORE; " + shellQuoted(kTovi) + " /?; echo AFTER $?"), here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitFor("AFTER")) << tmux.lastScreen();
  std::vector<std::string> rows = tmux.rows();
  const std::vector<std::string> expected = {
      "BEFORE",  // not cleared away
      "Tovi:  The Marvolen",
      "       Autumn 1994 version",
      "",
      "       Zorna datafile [/A=answerfile] [/N] [/T] [/S] | [/?|/H] | [/D]",
      "",
      "       /?             Display this help",
      "       /A=answerfile  Store results in 'answerfile'",
      "       /N             Netware aware - store userid as first field",
      "       /U             Uniqueness check (allows completion once only)",
      "                        - only with /N",
      "       /D             Datafile format help",
      "       /T             Time stamp results with time in first field",
      "       /S             Analyse results file",
      "",
      "AFTER 0",
  };
  ASSERT_GE(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
  // Teletype output sets no colours.
  EXPECT_EQ(joined(tmux.rowsWithColours(), 0, expected.size() - 1).find('\x1b'), std::string::npos);
}

TEST_F(TerminalTmux, FatalScreenInStartUpColoursStaysAfterExit) {
  TmuxSession tmux({kTovi, "NOSUCH.DAT"}, here());
  ASSERT_TRUE(tmux.started());
  EXPECT_EQ(tmux.waitForExit(), kExitFileFailure) << tmux.lastScreen();
  std::vector<std::string> rows = tmux.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "Tovi:  FATAL ERROR");
  EXPECT_EQ(rows[1], "       Program couldn't find data file NOSUCH.DAT");
  EXPECT_EQ(rows[2], "       Try specifying the full path or a different file name.");
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << "row " << i + 1;
  // Light grey (ANSI 37) on black (40) from the first cell, and no other
  // colour on the screen's text.
  std::vector<std::string> colours = tmux.rowsWithColours();
  ASSERT_EQ(colours.size(), 25u);
  EXPECT_EQ(colours[0].rfind("\x1b[37m\x1b[40mTovi:  FATAL ERROR", 0), 0u) << colours[0];
  std::string text = joined(colours, 0, 2);
  EXPECT_EQ(text.find('\x1b', 10), std::string::npos) << text;
  EXPECT_EQ(tmux.format("#{alternate_on}"), "0");  // no alternate screen to vanish
}

TEST_F(TerminalTmux, TheShellContinuesBelowTheLastScreen) {
  TmuxSession tmux(shellCommand("echo BEFORE; " + shellQuoted(kTovi) +
                                " NOSUCH.DAT; echo AFTER; stty -a > modes; echo saved; read x"),
                   here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(5, "saved")) << tmux.lastScreen();
  std::vector<std::string> rows = tmux.rows();
  EXPECT_EQ(rows[0], "Tovi:  FATAL ERROR");  // the screen was cleared first
  EXPECT_EQ(rows[3], "AFTER");               // on the row below the last text
  EXPECT_EQ(tmux.format("#{cursor_flag}"), "1");
  expectNormalModes(dir.read("modes"));
  // The shell's text is in the terminal's own colours again.
  std::string after = tmux.rowsWithColours()[3];
  std::string before = after.substr(0, after.find("AFTER"));
  EXPECT_NE(before.find("\x1b[39m"), std::string::npos) << after;  // default foreground
  EXPECT_NE(before.find("\x1b[49m"), std::string::npos) << after;  // default background
}

TEST_F(TerminalTmux, SignalsEndTheRunAndGiveTheTerminalBack) {
  const struct {
    const char* name;
    int signal;           // sent to the program, or
    const char* keyName;  // typed
    const char* status;
  } cases[] = {
      {"SIGTERM", SIGTERM, nullptr, "143"},
      {"SIGHUP", SIGHUP, nullptr, "129"},
      {"interrupt key", 0, "C-c", "130"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string tag = std::to_string(c.signal);
    // The shell survives the interrupt key to report what happened.
    TmuxSession tmux(shellCommand("trap : INT; " + shellQuoted(kProbe) + "; echo $? > status" + tag +
                                  "; stty -a > modes" + tag + "; echo restored; read x"),
                     here());
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.waitForRow(6, "keys:")) << tmux.lastScreen();
    if (c.keyName != nullptr) {
      tmux.sendKey(c.keyName);
    } else {
      std::string row = tmux.row(1);
      pid_t pid = static_cast<pid_t>(std::stol(row.substr(row.rfind(' ') + 1)));
      ASSERT_EQ(kill(pid, c.signal), 0);
    }
    ASSERT_TRUE(tmux.waitForRow(7, "restored")) << tmux.lastScreen();
    EXPECT_EQ(dir.read("status" + tag), std::string(c.status) + "\n");
    expectNormalModes(dir.read("modes" + tag));
    EXPECT_EQ(tmux.format("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.row(1).rfind("tty probe pid", 0), 0u);  // the last screen stands
  }
}

TEST_F(TerminalTmux, KeysAsTheProgramSeesThem) {
  TmuxSession tmux({kProbe}, here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(6, "keys:")) << tmux.lastScreen();
  const struct {
    const char* keyName;  // a tmux key, or
    const char* text;     // literal text
    const char* shows;
  } cases[] = {
      {"F1", nullptr, "[0 59]"},   {"Left", nullptr, "[0 75]"},   {"Right", nullptr, "[0 77]"},
      {"BSpace", nullptr, "[8]"},  {"C-h", nullptr, "[8]"},       {"Enter", nullptr, "[13]"},
      {"C-j", nullptr, "[13]"},    {"Escape", nullptr, "[27]"},   {"Up", nullptr, "[0 72]"},
      {nullptr, "7", "[55]"},      {nullptr, "é", "[130]"},       {nullptr, "€x", "[U+20AC][120]"},
  };
  std::string log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    if (c.keyName != nullptr) {
      tmux.sendKey(c.keyName);
    } else {
      tmux.sendText(c.text);
    }
    log += c.shows;
    ASSERT_TRUE(tmux.waitForRow(7, log)) << tmux.lastScreen();
  }
  tmux.sendText("q");
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(tmux.row(7), log);  // nothing more came than the keys sent
  EXPECT_EQ(tmux.row(8), "done");
}

// tmux keeps a cell drawn in the line-drawing set as its VT100 letter with
// the charset flag, so capture-pane shows "x" for │ and -e wraps the run in
// SO/SI.
TEST_F(TerminalTmux, GlyphsAndColoursOnDifferentTerminals) {
  const struct {
    const char* name;
    std::vector<std::string> command;
    const char* glyphs;      // row 2 as text
    const char* glyphCodes;  // part of row 2 with codes
    const char* colours;     // part of row 3 with codes
  } cases[] = {
      {"UTF-8, 256 colours", {kProbe}, "glyphs ░│┤├─┼ ☺♥⌂é end", "░│┤├─┼ ☺♥⌂é",
       "\x1b[34m\x1b[40m1\x1b[32m2\x1b[36m3\x1b[31m4\x1b[35m5\x1b[33m6\x1b[37m7\x1b[90m8\x1b[94m9"},
      {"no UTF-8: line-drawing set", {"env", "LC_ALL=C", kProbe}, "glyphs axutqn o*?e end", "\x0e" "axutqn\x0f o*?e",
       "\x1b[34m\x1b[40m1"},
      {"8 colours: bright is bold", {"env", "TERM=screen", kProbe}, "glyphs ░│┤├─┼ ☺♥⌂é end", "░│┤├─┼",
       "\x1b[37m7\x1b[1m\x1b[30m8\x1b[34m9"},
      {"unknown terminal: ANSI", {"env", "TERM=no-such-terminal", kProbe}, "glyphs ░│┤├─┼ ☺♥⌂é end", "░│┤├─┼",
       "\x1b[31m4\x1b[35m5\x1b[33m6\x1b[37m7\x1b[1m\x1b[30m8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession tmux(c.command, here());
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.waitForRow(6, "keys:")) << tmux.lastScreen();
    EXPECT_EQ(tmux.row(2), c.glyphs);
    std::vector<std::string> codes = tmux.rowsWithColours();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_NE(codes[1].find(c.glyphCodes), std::string::npos) << codes[1];
    EXPECT_NE(codes[2].find(c.colours), std::string::npos) << codes[2];
    tmux.sendText("q");
    EXPECT_EQ(tmux.waitForExit(), 0);
  }
}

TEST_F(TerminalTmux, SmallWindowShowsANoticeAndTheRunGoesOn) {
  TmuxSession tmux({kProbe}, here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(6, "keys:")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.resize(60, 20));
  ASSERT_TRUE(tmux.waitForRow(1, "Window 60 x 20, needs at least 80 x 24")) << tmux.lastScreen();
  tmux.sendText("a");  // dropped: nobody sees the screen it would answer
  ASSERT_TRUE(tmux.resize(80, 25));
  ASSERT_TRUE(tmux.waitForRow(1, "tty probe pid")) << tmux.lastScreen();
  tmux.sendText("b");
  ASSERT_TRUE(tmux.waitForRow(7, "[98]")) << tmux.lastScreen();
  EXPECT_EQ(tmux.row(7).find("[97]"), std::string::npos) << tmux.row(7);
  EXPECT_EQ(tmux.row(6), "keys:");
}

TEST_F(TerminalTmux, StopAndContinueFromAShell) {
  // An interactive shell, for job control: the interrupted program is
  // stopped, and fg continues it.
  TmuxOptions options = here();
  options.environment = {"PS1=$ ", "ENV="};
  TmuxSession tmux({"sh", "-i"}, options);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(1, "$")) << tmux.lastScreen();
  tmux.sendText(shellQuoted(kProbe));
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitForRow(6, "keys:")) << tmux.lastScreen();
  tmux.sendKey("C-z");
  ASSERT_TRUE(tmux.waitFor("Stopped")) << tmux.lastScreen();
  EXPECT_EQ(tmux.format("#{cursor_flag}"), "1");
  tmux.sendText("stty -a > modes; echo sa''ved");
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitUntil([](const auto& rows) { return hasRow(rows, "saved"); })) << tmux.lastScreen();
  expectNormalModes(dir.read("modes"));
  tmux.sendText("fg");
  tmux.sendKey("Enter");
  // Repainted whole: the shell's lines are gone, the page is back.
  ASSERT_TRUE(tmux.waitUntil([](const auto& rows) {
    return rows.size() > 8 && rows[0].rfind("tty probe pid", 0) == 0 && rows[5] == "keys:" && !hasRow(rows, "saved");
  })) << tmux.lastScreen();
  tmux.sendText("x");  // read at once, unechoed: raw mode is back
  ASSERT_TRUE(tmux.waitForRow(7, "[120]")) << tmux.lastScreen();
  EXPECT_EQ(tmux.format("#{cursor_flag}"), "0");
  EXPECT_EQ(tmux.row(7), "[120]");
}

TEST_F(TerminalTmux, KeysTypedBeforeTheScreenAreKept) {
  // The keys wait in the terminal's line buffer (echoed there) until the
  // program starts; taking the terminal over must not throw them away.
  TmuxSession tmux(shellCommand("echo ready; while [ ! -e go ]; do sleep 0.02; done; exec " + shellQuoted(kProbe)),
                   here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitForRow(1, "ready")) << tmux.lastScreen();
  tmux.sendText("ab");
  ASSERT_TRUE(tmux.waitForRow(2, "ab")) << tmux.lastScreen();
  dir.write("go", "");
  ASSERT_TRUE(tmux.waitForRow(7, "[97][98]")) << tmux.lastScreen();
}

TEST_F(TerminalTmux, InterruptKeyInAnInterviewWritesNoResults) {
  dir.write("check.dat",
            "[Main]\r\nTitle=Terminal check\r\n\r\n[01]\r\nType=YES\r\nPrompt=Is the terminal fine?\r\n");
  TmuxSession tmux({kTovi, "check.dat", "/A=out.dat"}, here());
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.waitFor("Press any key to start")) << tmux.lastScreen();
  tmux.sendKey("Enter");
  ASSERT_TRUE(tmux.waitFor("Is the terminal fine?")) << tmux.lastScreen();
  tmux.sendKey("C-c");
  EXPECT_EQ(tmux.waitForExit(), 130) << tmux.lastScreen();
  EXPECT_EQ(dir.read("OUT.DAT"), "");  // created at the start, no line written
}

}  // namespace
