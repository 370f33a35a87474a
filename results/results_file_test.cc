/*
 * Tests the results line from the interview's answers to the bytes on disk. Most tests set up a
 * TestRun, let resultsLineOf build the line, append it and compare the whole file. The later ones
 * cover what the file held before, failures, and many processes appending at once. The failure and
 * sharing tests fork children, which report back through their exit status.
 */
#include "results/results_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/interview_run.h"
#include "console/text_encoding.h"
#include "tests/support/test_run.h"

namespace {

using namespace std::string_literals;

// The interview of the worked example: a bar, an options question answered
// with "Other", a yes/no question, and a follow-on nobody reached.
void workedExampleInterview(TestRun& run) {
  // The index is one past the last question: 5 gives a line of four answers.
  run.questionnaire.nextQuestionIndex = 5;
  run.interview.answers.at(1) = "7.25";
  // The quotes are part of the stored answer; building the line adds none.
  run.interview.answers.at(2) = "\"by bus\"";
  run.interview.answers.at(3) = "1";
  run.interview.answers.at(4) = "";
}

// Each test starts with an empty directory of its own and the worked example already answered.
// Unless a test turns them on, the line has neither user id nor time.
class AppendResultsLine : public ::testing::Test {
 protected:
  AppendResultsLine() {
    t.settings.resultsFileName = dir.file("RESULTS.DAT");
    workedExampleInterview(t);
  }
  std::string results() const { return dir.read("RESULTS.DAT"); }

  TempDir dir;
  TestRun t;  // login USER07, clock 09:41
};

TEST_F(AppendResultsLine, WorkedExampleLayouts) {
  struct Case { bool userId; bool time; char separator; std::string bytes; };
  for (const Case& c : {
           Case{true, true, ',', "USER07,09:41,7.25,\"by bus\",1,,\r\n"},
           Case{false, false, ',', "7.25,\"by bus\",1,,\r\n"},
           Case{false, true, ';', "09:41;7.25;\"by bus\";1;;\r\n"},
       }) {
    // A new directory for each case, or the second line would land behind the first and the
    // comparison of the whole file would fail.
    TempDir d;
    TestRun r;
    workedExampleInterview(r);
    r.settings.resultsFileName = d.file("RESULTS.DAT");
    r.settings.withUserId = c.userId;
    r.settings.withTimeStamp = c.time;
    r.questionnaire.separator = c.separator;
    appendResultsLine(r.settings.resultsFileName, resultsLineOf(r.program, r.interview));
    EXPECT_EQ(d.read("RESULTS.DAT"), c.bytes) << c.bytes.size();
  }
}

TEST_F(AppendResultsLine, ByteCountsOfTheWorkedExample) {
  t.settings.withUserId = true;
  t.settings.withTimeStamp = true;
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  // The fields with their separators take 7 (USER07), 6 (09:41), 5 (7.25), 9 ("by bus" with its
  // quotes), 2 and 1 bytes, which is 30; CR LF makes 32.
  EXPECT_EQ(results().size(), 32u);
  EXPECT_EQ(t.identity.userId, "USER07");
}

TEST_F(AppendResultsLine, TimeKeepsLeadingZeros) {
  t.clock.set({0, 5});
  t.settings.withTimeStamp = true;
  // Index 1 leaves no questions, so the time is the only field.
  t.questionnaire.nextQuestionIndex = 1;
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(results(), "00:05,\r\n");
}

TEST_F(AppendResultsLine, NothingAnsweredGivesOnlySeparators) {
  TestRun r;
  r.settings.resultsFileName = dir.file("RESULTS.DAT");
  r.questionnaire.nextQuestionIndex = 4;
  appendResultsLine(r.settings.resultsFileName, resultsLineOf(r.program, r.interview));
  EXPECT_EQ(results(), ",,,\r\n");
}

TEST_F(AppendResultsLine, NoLoginNameStartsWithTheSeparator) {
  t.login = FixedLoginName("");
  // The user id field is kept even when the name is empty, so the answers stay in their columns.
  t.settings.withUserId = true;
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(results(), ",7.25,\"by bus\",1,,\r\n");
}

TEST_F(AppendResultsLine, BytesAreWrittenAsStored) {
  t.questionnaire.nextQuestionIndex = 2;
  // Code page 437 text, an ESC, the separator, as the screens hold it.
  t.interview.answers.at(1) = decodeText("\"\x81\xe9t\xe9, \x1b[2J\"", TextEncoding::cp437);
  // The bytes 81 and E9 must survive the way through decodeText and back. The comma inside the
  // quotes is not escaped and the ESC is not filtered out.
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(results(), "\"\x81\xe9t\xe9, \x1b[2J\",\r\n");
}

TEST_F(AppendResultsLine, AppendsAfterWhatIsThere) {
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  t.interview.answers.at(1) = "3";
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  EXPECT_EQ(results(), "7.25,\"by bus\",1,,\r\n3,\"by bus\",1,,\r\n");
}

TEST_F(AppendResultsLine, OpensTheFileWhateverTheCaseOfItsName) {
  dir.write("results.dat", "old,\r\n");
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));  // named RESULTS.DAT
  // Where file names differ by case, a second file called RESULTS.DAT would leave this one with
  // its old line only.
  EXPECT_EQ(dir.read("results.dat"), "old,\r\n7.25,\"by bus\",1,,\r\n");
}

// What the file holds before, and what the line's bytes are put after.
TEST_F(AppendResultsLine, CtrlZAndLineEnds) {
  const std::string line = "7.25,\"by bus\",1,,\r\n";
  const std::string x127(127, 'x');
  // The new line takes the place of the first Ctrl-Z near the end and of everything after it. A
  // Ctrl-Z followed by 127 bytes still counts as the end mark; one followed by 129 stays as text.
  // A last line without CR or LF first gets a CR LF.
  struct Case { const char* what; std::string before; std::string after; };
  // The literal with several Ctrl-Z is split before the letter b, which is a hex digit and would
  // otherwise be read as part of the escape.
  for (const Case& c : {
           Case{"empty file", "", line},
           Case{"terminated last line", "a,\r\n", "a,\r\n" + line},
           Case{"lone CR ends a line", "a,\r", "a,\r" + line},
           Case{"lone LF ends a line", "a,\n", "a,\n" + line},
           Case{"Ctrl-Z last", "a,\r\n\x1a", "a,\r\n" + line},
           Case{"only a Ctrl-Z", "\x1a", line},
           Case{"first of several Ctrl-Z", "a,\r\n\x1a\x1a" "b\x1a", "a,\r\n" + line},
           Case{"longer rest after Ctrl-Z goes", "a,\r\n\x1a" + std::string(100, 'y'), "a,\r\n" + line},
           Case{"Ctrl-Z 128 bytes from the end", "a,\r\n\x1a" + x127, "a,\r\n" + line},
           Case{"Ctrl-Z 129 bytes from the end", "a,\r\n\x1a" + x127 + "\r\n", "a,\r\n\x1a" + x127 + "\r\n" + line},
           Case{"unterminated last line", "b,c,", "b,c,\r\n" + line},
           Case{"unterminated line before Ctrl-Z", "b,c,\x1a", "b,c,\r\n" + line},
       }) {
    TempDir d;
    TestRun r;
    workedExampleInterview(r);
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.before);
    off_t start = appendResultsLine(r.settings.resultsFileName, resultsLineOf(r.program, r.interview)).lineStart;
    EXPECT_EQ(d.read("RESULTS.DAT"), c.after) << c.what;
    // The start is that of the line itself, after any CR LF the append put in: for "b,c," it is 6,
    // not 4.
    EXPECT_EQ(start, static_cast<off_t>(c.after.size() - line.size())) << c.what;
  }
}

TEST_F(AppendResultsLine, OpenFailureIsAFileFailure) {
  // A missing file would simply be created; a missing directory makes the open fail.
  t.settings.resultsFileName = dir.file("missing-dir/RESULTS.DAT");
  try {
    appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
    FAIL() << "no failure";
  } catch (const FileFailure& failure) {
    // The message must name the file, so that whoever reads it knows which one could not be
    // opened.
    EXPECT_NE(std::string(failure.what()).find("missing-dir/RESULTS.DAT"), std::string::npos) << failure.what();
  }
}

TEST_F(AppendResultsLine, WriteOnlyFileStillTakesTheLine) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::string file = dir.write("RESULTS.DAT", "a,\r\n");
  // The owner may now write but not read, so an append that insisted on opening the file for both
  // would fail here.
  ASSERT_EQ(chmod(file.c_str(), 0200), 0);
  appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview));
  // Readable again, since results() has to open it.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(results(), "a,\r\n7.25,\"by bus\",1,,\r\n");
}

// A device that keeps nothing (DOS's NUL) has nothing to flush to disk:
// the line is written all the same, without a failure.
TEST_F(AppendResultsLine, NullDeviceTakesTheLine) {
  t.settings.resultsFileName = "/dev/null";
  EXPECT_NO_THROW(appendResultsLine(t.settings.resultsFileName, resultsLineOf(t.program, t.interview)));
}

// Runs `body` in a child process whose files may grow to `sizeLimit`
// bytes; returns 1 when the child ended with a FileFailure, 0 when it
// returned normally.
int inChildWithSizeLimit(rlim_t sizeLimit, const std::function<void()>& body) {
  // The limit is set in a child because lowering the hard limit cannot be undone by an ordinary
  // process, and it would hold for every later test.
  pid_t child = fork();
  if (child == 0) {
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error instead, and the append can clean up and throw.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    int status = 0;
    try {
      body();
    } catch (const FileFailure&) {
      status = 1;
    } catch (...) {
      status = 2;
    }
    // _exit keeps the child from running on into the parent's tests and skips the destructors and
    // exit handlers it inherited.
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Another exception gives 2 and a child ended by a signal gives -1, so neither passes for a
  // FileFailure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AppendResultsLine, FailedWriteLeavesNoPartOfTheLine) {
  struct Case { const char* what; std::string before; };
  // The plain file has 6 bytes and a limit of 9, so 3 of the line's 19 bytes fit. The Ctrl-Z file
  // has 9 bytes and a limit of 12; its line starts at 6, over the Ctrl-Z, so the old tail has to
  // be put back after the failure.
  for (const Case& c : {Case{"plain end", "a,b,\r\n"}, Case{"Ctrl-Z end", "a,b,\r\n\x1a" "zz"}}) {
    TempDir d;
    TestRun r;
    workedExampleInterview(r);
    r.settings.resultsFileName = d.write("RESULTS.DAT", c.before);
    // Room for a few bytes of the line only.
    EXPECT_EQ(inChildWithSizeLimit(c.before.size() + 3, [&] { appendResultsLine(r.settings.resultsFileName, resultsLineOf(r.program, r.interview)); }), 1) << c.what;
    EXPECT_EQ(d.read("RESULTS.DAT"), c.before) << c.what;
  }
}

// Many stations append to one shared file at the same moment: every line
// arrives whole, once.
TEST(AppendResultsLineShared, ManyProcessesAtOnce) {
  constexpr int kProcesses = 64;
  constexpr int kLinesEach = 5;
  TempDir dir;
  std::string file = dir.write("RESULTS.DAT", "");
  // Long lines, so that a write that was not kept whole would show.
  auto answer = [](int process, int line) {
    // Process and line number make each answer unique, and length and letter vary with the
    // process, so a mix of two lines matches no expected text.
    return std::to_string(process) + "-" + std::to_string(line) + "-" + std::string(3000 + process * 7, 'a' + process % 26);
  };
  // Nothing is ever written to the pipe: a read on it returns only when the last write end is
  // closed, which releases the waiting children together.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A child that kept its copy of the write end would hold the gate shut for itself and the
      // others.
      close(gate[1]);
      char byte;
      (void)!read(gate[0], &byte, 1);  // wait until all are there
      // A test failure recorded in the child would not reach the parent, so the outcome travels as
      // the exit status.
      int status = 0;
      try {
        for (int l = 0; l < kLinesEach; ++l) {
          TestRun r;
          r.settings.resultsFileName = file;
          r.settings.withUserId = true;
          r.questionnaire.nextQuestionIndex = 2;
          r.interview.answers.at(1) = answer(p, l);
          appendResultsLine(r.settings.resultsFileName, resultsLineOf(r.program, r.interview));
        }
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
    children.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);  // opens the gate: every child's read returns
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string content = dir.read("RESULTS.DAT");
  std::map<std::string, int> seen;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "unterminated tail";
    seen[content.substr(start, end - start)]++;
    start = end + 2;
  }
  // Counted before the loop below, whose seen[...] adds a key with count 0 for a line it does not
  // find. 64 processes with 5 lines each give 320 different lines; a torn line would add further
  // keys, and a repeated one shows below as a count above 1.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProcesses * kLinesEach));
  for (int p = 0; p < kProcesses; ++p)
    for (int l = 0; l < kLinesEach; ++l) EXPECT_EQ(seen["USER07," + answer(p, l) + ","], 1) << p << " " << l;
}

}  // namespace
