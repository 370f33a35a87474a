/*
 * Checks the fatal screens row by row on an 80 by 25 test screen, together with the exit status.
 * The fixture moves each test into a temporary directory, and run() takes the arguments through
 * the switch processing until a screen ends it. The no-question screen is called directly, as no
 * file is needed to show it.
 */
#include "app/fatal_screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/command_line.h"
#include "platform/upper_case.h"
#include "tests/support/test_run.h"

namespace {

// The text may hold at most 80 characters: with a longer one the count of blanks would wrap round
// to a huge number.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Runs the switch processing of `arguments` (from inside `dir`) and returns
// the screen it ended on.
void expectScreen(TestRun& t, const std::vector<std::string>& expectedRows, int foreground, int background) {
  for (std::size_t i = 0; i < expectedRows.size(); ++i)
    EXPECT_EQ(t.row(static_cast<int>(i) + 1), padded(expectedRows[i])) << "row " << i + 1;
  // Rows past the expected ones must be blank, which shows that nothing else is left on the
  // screen.
  for (int row = static_cast<int>(expectedRows.size()) + 1; row <= 25; ++row)
    EXPECT_EQ(t.row(row), std::string(80, ' ')) << "row " << row;
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(hasColours(t.screen(), row, 1, 80, foreground, background));
}

class FatalScreens : public ::testing::Test {
 protected:
  // dir_ is built before this body runs, and the destructor goes back to old_ before dir_ is
  // destroyed, so the process does not stay in the temporary directory.
  FatalScreens() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~FatalScreens() override { std::filesystem::current_path(old_); }
  int run(TestRun& t, const std::vector<std::string>& arguments) {
    return endStatus([&] { t.settings = processSwitches(t.console, commandWords(arguments, kArgumentLimit)); });
  }
  TempDir dir_;
  std::filesystem::path old_;
};

}  // namespace

TEST_F(FatalScreens, DefaultDefinitionFileMissing) {
  TestRun t;
  EXPECT_EQ(run(t, {}), kExitFileFailure);
  expectScreen(t,
               {"Tovi:  FATAL ERROR", "       Program couldn't find data file TOVI.DAT",
                "       With no argument, the default data file TOVI.DAT in the current",
                "       directory is assumed. Either specify the full path - or rename", "       your data file."},
               7, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "results.dat")) << "only the first failure shows";
}

TEST_F(FatalScreens, NamedDefinitionFileMissingOrADirectory) {
  std::filesystem::create_directory(dir_.path() / "folder.dat");
  // A first word is taken as the file name even when it looks like a switch, and a directory is
  // refused like a missing file.
  for (std::string name : {"nosuch.dat", "/N", "folder.dat"}) {
    TestRun t;
    EXPECT_EQ(run(t, {name}), kExitFileFailure);
    std::string upper = upperCase(name);
    expectScreen(t,
                 {"Tovi:  FATAL ERROR", "       Program couldn't find data file " + upper,
                  "       Try specifying the full path or a different file name."},
                 7, 0);
  }
}

TEST_F(FatalScreens, ResultsFileCannotBeCreated) {
  dir_.write("MY.DAT", "Title=x\r\n");
  struct Case {
    std::string switchWord;
    std::string nameRow;
  };
  // The first switch empties the name; the second puts the file in a directory that does not
  // exist.
  for (const Case& c : {Case{"/A=", "       "}, {"/a=nodir/res.txt", "       NODIR/RES.TXT"}}) {
    TestRun t;
    EXPECT_EQ(run(t, {"my.dat", c.switchWord}), kExitFileFailure);
    expectScreen(t,
                 {"Tovi:  FATAL ERROR", "       Program couldn't find or create answer file: ", c.nameRow,
                  "       With no /A= argument, the default answer file",
                  "       RESULTS.DAT in the current directory is assumed.",
                  "       Either specify the full path - or rename your", "       DATA file."},
                 7, 0);
  }
}

TEST_F(FatalScreens, LongNamesRunOnToTheNextRow) {
  std::string name(90, 'q');
  TestRun t;
  EXPECT_EQ(run(t, {name}), kExitFileFailure);
  // The words before the name take 39 columns, so row 2 holds 41 of the 90 letters and row 3 the
  // other 49.
  std::string line = "       Program couldn't find data file " + std::string(90, 'Q');
  EXPECT_EQ(t.row(2), line.substr(0, 80));
  EXPECT_EQ(t.row(3), padded(line.substr(80)));
  EXPECT_EQ(t.row(4), padded("       Try specifying the full path or a different file name."));
}

TEST_F(FatalScreens, NoQuestionScreenIsInTheFrameColours) {
  TestRun t;
  // Colours other than 7 on 0 show that the screen keeps those in force instead of setting its
  // own.
  t.console.setColours(1, 7);
  EXPECT_EQ(endStatus([&] { showNoQuestionError(t.console); }), kExitWrongInput);
  expectScreen(t, {"Zorna: FATAL ERROR", "       You need at least ONE detail question section in the data file."}, 1,
               7);
}
