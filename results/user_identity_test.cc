/*
 * Checks how the session's login name becomes the user id, and how that id is looked for in a
 * results file before the survey starts. The first tests run queryUserId and look at the id and at
 * the call and reply records left in the identity. The later ones write a small results file,
 * script the key presses on a test terminal and run checkPriorCompletion, which either returns or
 * ends the run with a status. What the screen shows in the middle of a refusal is checked by a
 * callback in the terminal's script, since the screen is cleared afterwards.
 */
#include "results/user_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_run.h"

namespace {

// The name goes into the results line as it is written there: in the
// file's encoding, and never as a byte that ends the field, the line or
// the file.
TEST(QueryUserId, NameAsTheResultsFileHoldsIt) {
  // Short names for the two encodings, so that each case below fits on a line.
  constexpr auto cp437 = TextEncoding::cp437;
  constexpr auto utf8 = TextEncoding::utf8;
  struct Case { std::string login; TextEncoding encoding; std::string separator; std::string userId; };
  // The longest name that still leaves room for the closing code 0 in the 48-byte field; one byte
  // more and the field has no end mark.
  std::string name47(47, 'n');
  // Leaves one byte of the 47 that count. With a two-byte é after it, only the lead byte C3 fits,
  // so the character is dropped and 46 bytes remain. After 45 letters the same é fits whole.
  std::string n46(46, 'n');
  for (const Case& c : {
           Case{"USER07", cp437, ",", "USER07"},
           Case{"j smith", cp437, ",", "j smith"},  // blanks and case stay
           Case{"", cp437, ",", ""},                // no shell
           Case{name47, cp437, ",", name47},
           Case{name47 + "X", cp437, ",", name47},  // 48 bytes, no code 0: the first 47
           Case{std::string(60, 'z'), utf8, ",", std::string(47, 'z')},
           // Letters in either encoding; what code page 437 lacks, its base letter.
           Case{"jos\xc3\xa9", utf8, ",", "jos\xc3\xa9"},
           Case{"jos\xc3\xa9", cp437, ",", "jos\x82"},
           Case{"jose\xcc\x81", cp437, ",", "jos\x82"},      // composed first
           Case{"jose\xcc\x81", utf8, ",", "jos\xc3\xa9"},
           Case{"\xc5\x81ukasz", cp437, ",", "Lukasz"},
           Case{"\xc5\x81ukasz", utf8, ",", "\xc5\x81ukasz"},
           Case{"\xe5\xb1\xb1\xe7\x94\xb0", cp437, ",", "??"},  // 山田: no base letter
           Case{"\xe5\xb1\xb1\xe7\x94\xb0", utf8, ",", "\xe5\xb1\xb1\xe7\x94\xb0"},
           // Bytes that are no UTF-8 (Latin-1 é, a lone continuation byte).
           Case{"jos\xe9", utf8, ",", "jos?"},
           Case{"jos\xe9", cp437, ",", "jos?"},
           Case{"a\x80" "b", utf8, ",", "a?b"},
           // Nothing ends the field, the line or the file.
           Case{"a,b", cp437, ",", "a?b"},
           Case{"a;b", utf8, ";", "a?b"},
           Case{"a?b", cp437, "?", "a_b"},
           Case{"a\xc2\xa7" "b", utf8, "\xc2\xa7", "a?b"},  // a separator of two bytes: §
           Case{"a\xc2\xa7" "b", cp437, "\x15", "a?b"},      // § in code page 437 is byte 21
           Case{"\"x,y\"", cp437, ",", "?x?y?"},
           Case{"\xe2\x80\x9cx\xe2\x80\x9d", cp437, ",", "?x?"},  // “x”: plain quotes in code page 437
           Case{"\xe2\x80\x9cx\xe2\x80\x9d", utf8, ",", "\xe2\x80\x9cx\xe2\x80\x9d"},
           Case{"a\rb\nc\x1a" "d\te", utf8, ",", "a?b?c?d?e"},
           Case{"\x1b[2J\x7f\xc2\x9b" "1m", utf8, ",", "?[2J??1m"},  // ESC, DEL, the C1 CSI
           Case{"\x1b[2J\x7f\xc2\x9b" "1m", cp437, ",", "?[2J??1m"},
           Case{"a\xe2\x86\x92" "b\xe2\x99\xaa", cp437, ",", "a?b?"},  // → and ♪ are codes 26 and 13
           // The 47-byte field cuts no character in half: the cut one is left out.
           Case{n46 + "\xc3\xa9", utf8, ",", n46},
           Case{n46 + "\xc3\xa9", cp437, ",", n46},
           Case{std::string(45, 'n') + "\xc3\xa9x", utf8, ",", std::string(45, 'n') + "\xc3\xa9"},
           Case{std::string(45, 'n') + "\xe2\x80\x9c", utf8, ",", std::string(45, 'n')},
           Case{std::string(45, 'n') + "\xe9", utf8, ",", std::string(45, 'n') + "?"},  // not cut: no UTF-8
       }) {
    // A new run for each case, so no reply bytes of an earlier, longer name are left in the
    // records.
    TestRun t;
    t.login = FixedLoginName(c.login);
    queryUserId(t.identity, t.login, ResultsLayout{true, false, c.separator, c.encoding});
    EXPECT_EQ(t.identity.userId, c.userId) << c.login;
  }
}

// The records are compared byte by byte, because they persist in the identity after the query and
// their layout is part of what is tested.
TEST(QueryUserId, CallAndReplyRecords) {
  TestRun t;
  queryUserId(t.identity, t.login, ResultsLayout{});
  const NetWareRecords& r = t.identity.netWare;
  // The last byte is the connection number the shell gave, 1 for a session with a login name.
  EXPECT_EQ(r.call, (std::array<std::uint8_t, 4>{2, 0, 0x16, 1}));
  // The first two bytes are the size queryUserId puts in before the call, not something the shell
  // replies.
  EXPECT_EQ(r.reply[0], 61);
  EXPECT_EQ(r.reply[1], 0);
  EXPECT_EQ(std::string(r.reply.begin() + 8, r.reply.begin() + 14), "USER07");
  // The name field runs from byte 8 to byte 55. The six letters end at 13, so the rest of the
  // field must be zero.
  for (int i = 14; i < 56; ++i) EXPECT_EQ(r.reply[static_cast<std::size_t>(i)], 0) << i;
}

// With an empty login name the call is still made, but the reply gains nothing beyond the size
// written beforehand.
TEST(QueryUserId, WithoutShellTheRecordsStayAsTheyWere) {
  TestRun t;
  t.login = FixedLoginName("");
  queryUserId(t.identity, t.login, ResultsLayout{});
  const NetWareRecords& r = t.identity.netWare;
  EXPECT_EQ(r.call, (std::array<std::uint8_t, 4>{2, 0, 0x16, 0}));  // connection 0
  EXPECT_EQ(r.reply[0], 61);
  // Starts after the two size bytes. The name field being zero is what makes the user id empty:
  // the search for code 0 succeeds at its first byte.
  for (std::size_t i = 2; i < r.reply.size(); ++i) EXPECT_EQ(r.reply[i], 0) << i;
  EXPECT_EQ(t.identity.userId, "");
}

// Two queries on one identity: the second finds the reply filled by the first, and must replace
// the id, not append to it.
TEST(QueryUserId, EachQueryOverwritesTheUserId) {
  TestRun t;
  t.identity.userId = "old";
  queryUserId(t.identity, t.login, ResultsLayout{});
  queryUserId(t.identity, t.login, ResultsLayout{});
  EXPECT_EQ(t.identity.userId, "USER07");
}

// Gives each test its own directory for the results file and its own run, so neither files nor
// screen contents carry over.
class CheckPriorCompletion : public ::testing::Test {
 protected:
  // The title screen as the run sequence leaves it before the check.
  void titleScreenState() {
    t.console.setColours(7, 1);
    t.console.clearScreen();
    t.console.position(21, 40, false);
    t.console.writeLine("Checking for prior completion...");
  }

  TempDir dir;
  TestRun t;
};

// A line counts only if its first field equals the user id byte for byte and a separator follows
// it. The cases vary the name, the separator, the line ends and the quotes one at a time.
TEST_F(CheckPriorCompletion, WhoseLineIsIt) {
  std::string name47(47, 'n');
  // `what` names the case in a failure message; `refused` tells whether the check must end the
  // run.
  struct Case { const char* what; std::string results; std::string userId; char separator; bool refused; };
  for (const Case& c : {
           Case{"empty file", "", "USER07", ',', false},
           Case{"own line", "USER07,09:41,1,\r\n", "USER07", ',', true},
           Case{"own line further down", "A,1,\r\nB,2,\r\nUSER07,3,\r\n", "USER07", ',', true},
           Case{"other case", "user07,1,\r\n", "USER07", ',', false},
           Case{"longer name", "USER07X,1,\r\n", "USER07", ',', false},
           Case{"shorter name", "USER0,1,\r\n", "USER07", ',', false},
           Case{"nothing trimmed", " USER07,1,\r\n", "USER07", ',', false},
           Case{"empty first field", ",1,\r\n", "USER07", ',', false},
           Case{"no separator in the line", "USER07\r\n", "USER07", ',', false},
           Case{"another separator", "USER07;1;\r\n", "USER07", ';', true},
           Case{"written with the other separator", "USER07;1;\r\n", "USER07", ',', false},
           Case{"47-character name", name47 + ",1,\r\n", name47, ',', true},
           Case{"after a Ctrl-Z nothing counts", "A,1,\r\n\x1aUSER07,1,\r\n", "USER07", ',', false},
           Case{"unterminated last line", "A,1,\r\nUSER07,1,", "USER07", ',', true},
           Case{"lone LF", "A,1,\nUSER07,1,", "USER07", ',', true},
           Case{"lone CR", "A,1,\rUSER07,1,", "USER07", ',', true},
           Case{"quoted first field with the separator", "\"x,y\",1,\r\n", "\"x,y\"", ',', true},
           Case{"quoted first field is not cut", "\"x,y\",1,\r\n", "\"x", ',', false},
       }) {
    // Directory and run are made anew for each case, in place of the fixture's, so that one
    // refusal's screen and end cannot affect the next case.
    TempDir d;
    TestRun r;
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.results);
    r.identity.userId = c.userId;
    r.questionnaire.separator = c.separator;
    // Answers the key wait of a refusal. In the cases that pass, no wait comes and the key stays
    // unread.
    r.terminal.type("x");
    int status = endStatus([&] { checkPriorCompletion(r.console, r.settings.resultsFileName, r.questionnaire.separator, r.identity.userId); });
    // -1 is what endStatus gives when the call returns without ending the run.
    EXPECT_EQ(status, c.refused ? kExitRefused : -1) << c.what;
    EXPECT_EQ(d.read("RESULTS.DAT"), c.results) << c.what;  // nothing added
  }
}

// Looks at the refusal twice: during the key wait, over the progress message, and after the run
// has ended, on the cleared screen.
TEST_F(CheckPriorCompletion, RefusalScreen) {
  t.settings.resultsFileName = dir.write("RESULTS.DAT", "USER07,1,\r\n");
  t.identity.userId = "USER07";
  titleScreenState();
  // Set only inside the callback. Without the check on it further down, the test would pass even
  // if the wait never came and the expectations in the callback never ran.
  bool sawRefusal = false;
  // Runs when the program waits for a key, before the script hands over the key that follows.
  t.terminal.then([&] {
    // The wait for a key: the refusal over the progress message.
    const Page& page = t.screen();
    // Columns 40 to 80 are 41 cells: the 38 characters of the message and three blanks, which
    // shows that nothing else stands behind it.
    EXPECT_EQ(cellsText(page, 21, 40, 80), "YOU HAVE ALREADY COMPLETED THIS SURVEY   ");
    EXPECT_EQ(cellsText(page, 22, 40, 80), "Please hit any key to exit...            ");
    // The text covers columns 40 to 77, in the colours the title screen had.
    EXPECT_TRUE(hasColours(page, 21, 40, 77, 7, 1));
    EXPECT_TRUE(hasColours(page, 22, 40, 68, 7, 1));
    // The cursor must be hidden during the wait already, both in the console's model and on the
    // terminal.
    EXPECT_FALSE(t.console.model().cursorVisible());
    EXPECT_FALSE(t.terminal.shownCursorVisible());
    sawRefusal = true;
  });
  t.terminal.key(keys::kF1);  // any key, extended ones too
  EXPECT_EQ(endStatus([&] { checkPriorCompletion(t.console, t.settings.resultsFileName, t.questionnaire.separator, t.identity.userId); }), kExitRefused);
  EXPECT_TRUE(sawRefusal);
  const Page& page = t.screen();
  for (int row = 1; row <= kRows; ++row) {
    // Each row is compared over its full 80 columns, so any remnant of the title screen or of the
    // refusal at rows 21 and 22 fails the test.
    std::string expected(80, ' ');
    if (row == 1) expected.replace(0, 50, "Questionnaire aborted because you are only allowed");
    if (row == 2) expected.replace(0, 20, "to complete it once!");
    EXPECT_EQ(page.rowText(row), expected) << row;
    EXPECT_TRUE(hasColours(page, row, 1, 80, 7, 0)) << row;
  }
  // Two lines written from the top leave the cursor at the start of row 3.
  EXPECT_EQ(page.cursorRow, 3);
  EXPECT_EQ(page.cursorColumn, 1);
  EXPECT_FALSE(t.console.model().cursorVisible());
  EXPECT_TRUE(t.terminal.scriptDone());
}

// Once-only cannot hold without a name: the run is refused on the
// refusal's pattern, with its own texts, whatever the file holds.
TEST_F(CheckPriorCompletion, EmptyUserIdIsRefused) {
  // The second file has a line with an empty first field, which would equal an empty user id.
  // Neither content may change the outcome, as the name is checked before the file is read.
  for (std::string results : {"", ",1,\r\n"}) {
    TestRun r;
    r.settings.resultsFileName = dir.write("RESULTS.DAT", results);
    // The same screen as titleScreenState draws, but on this loop's own run; the helper works on
    // the fixture's.
    r.console.setColours(7, 1);
    r.console.clearScreen();
    r.console.position(21, 40, false);
    r.console.writeLine("Checking for prior completion...");
    bool sawRefusal = false;
    r.terminal.then([&] {
      EXPECT_EQ(cellsText(r.screen(), 21, 40, 80), "NO LOGIN NAME: ONCE-ONLY CANNOT CHECK    ");
      EXPECT_EQ(cellsText(r.screen(), 22, 40, 80), "Please hit any key to exit...            ");
      EXPECT_TRUE(hasColours(r.screen(), 21, 40, 76, 7, 1));
      sawRefusal = true;
    });
    r.terminal.type("x");
    // Ends with kExitWrongInput, not kExitRefused: the cause is the missing name, not an earlier
    // completion.
    EXPECT_EQ(endStatus([&] { checkPriorCompletion(r.console, r.settings.resultsFileName, ",", ""); }), kExitWrongInput);
    EXPECT_TRUE(sawRefusal);
    // One column more than the 55 characters of the text, to show that a blank follows it.
    EXPECT_EQ(cellsText(r.screen(), 1, 1, 56), "Questionnaire aborted because /U needs your login name, ");
    EXPECT_EQ(cellsText(r.screen(), 2, 1, 27), "and this session has none. ");
    EXPECT_EQ(r.row(3), std::string(kColumns, ' '));
    EXPECT_TRUE(hasColours(r.screen(), 1, 1, 80, 7, 0));
    EXPECT_EQ(dir.read("RESULTS.DAT"), results);
  }
}

// The refusal does not discard keys pressed before it appears, so a key typed ahead ends the wait
// at once.
TEST_F(CheckPriorCompletion, KeyTypedEarlierEndsTheWait) {
  t.settings.resultsFileName = dir.write("RESULTS.DAT", "USER07,1,\r\n");
  t.identity.userId = "USER07";
  titleScreenState();
  t.terminal.ahead(Key::byte('q'));
  EXPECT_EQ(endStatus([&] { checkPriorCompletion(t.console, t.settings.resultsFileName, t.questionnaire.separator, t.identity.userId); }), kExitRefused);
  EXPECT_EQ(t.row(1).substr(0, 21), "Questionnaire aborted");
}

TEST_F(CheckPriorCompletion, UnreadableFileIsAFileFailure) {
  // The test makes no directory NONE, so opening the file fails. The failure must come out of the
  // check and not pass for a file without the user's line.
  t.settings.resultsFileName = dir.file("NONE/RESULTS.DAT");
  t.identity.userId = "USER07";
  EXPECT_THROW(checkPriorCompletion(t.console, t.settings.resultsFileName, t.questionnaire.separator, t.identity.userId), FileFailure);
}

}  // namespace
