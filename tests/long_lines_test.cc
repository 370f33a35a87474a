// Lines longer than any line of the program's files: the definition file
// is refused with a screen that names the line, the report counts only the
// start of such a results line and says so on standard error; a file of
// one endless line (sparse, all zeros) ends the same way instead of
// filling the memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/program_end.h"
#include "platform/text_lines.h"
#include "tests/support/test_run.h"
#include "tests/support/tovi_run.h"

namespace {

const std::string kCap = std::to_string(TextLines::kLineCap);

std::string tooLongScreen(long line) {
  return "Tovi:  FATAL ERROR\n"
         "       Line " + std::to_string(line) + " of the data file is longer than " + kCap + " characters;\n"
         "       no line of a data file needs so many. Is it the right file?\n";
}

TEST(LongLines, DefinitionLineOverTheCapIsRefused) {
  TempDir dir;
  std::string sample = sampleQuestionnaire();
  // A comment after the seventh line's header, as long as no line can be.
  std::size_t seventh = 0;
  for (int i = 0; i < 7; ++i) seventh = sample.find('\n', seventh) + 1;
  dir.write("long.dat", sample.substr(0, seventh - 1) + std::string(TextLines::kLineCap, 'x') + sample.substr(seventh - 1));
  for (const char* mode : {"", " /S"}) {
    SCOPED_TRACE(mode);
    ToviRun run = runToviIn(dir, std::string("long.dat") + mode);
    EXPECT_EQ(run.status, kExitWrongInput);
    EXPECT_EQ(run.output, tooLongScreen(7));
  }
}

TEST(LongLines, EndlessDefinitionLineIsRefused) {
  TempDir dir;
  // 256 MiB of zeros without a line end, taking no room on the disk (the
  // benchmark bench/long_lines.sh measures the memory of 2 GiB).
  ASSERT_EQ(truncate(dir.write("zeros.dat", "").c_str(), 256LL << 20), 0);
  dir.write("RESULTS.DAT", "");  // the report makes no results file
  ToviRun run = runToviIn(dir, "zeros.dat /S");
  EXPECT_EQ(run.status, kExitWrongInput);
  EXPECT_EQ(run.output, tooLongScreen(1));
  EXPECT_EQ(run.errors, "");
}

TEST(LongLines, ReportCountsTheStartOfAResultsLineOverTheCap) {
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  // Question 1 answered 1 on every line; the long line's own text is cut
  // before its later answers.
  std::string longLine = "1,,,,5,1," + std::string(2 * TextLines::kLineCap, 'y') + ",";
  dir.write("canteen.res", "1,,,,5,1,\r\n" + longLine + "\r\n1,,,,5,1,\r\n" + longLine + "\r\n");
  ToviRun run = runToviIn(dir, "canteen.dat /A=canteen.res /S");
  EXPECT_EQ(run.status, kExitDone);
  EXPECT_NE(run.output.find("        1) Every day                        4 100%"), std::string::npos) << run.output;
  EXPECT_EQ(run.errors, "canteen.res: 2 lines, the first line 2, longer than " + kCap +
                            " bytes, more than any results line: only the first " + kCap +
                            " bytes of each were counted\n");
}

TEST(LongLines, EndlessResultsLineIsCountedByItsStart) {
  TempDir dir;
  dir.write("canteen.dat", sampleQuestionnaire());
  ASSERT_EQ(truncate(dir.write("zeros.res", "").c_str(), 256LL << 20), 0);
  ToviRun run = runToviIn(dir, "canteen.dat /A=zeros.res /S");
  EXPECT_EQ(run.status, kExitDone);
  EXPECT_EQ(run.errors, "zeros.res: line 1 longer than " + kCap + " bytes, more than any results line: only the first " +
                            kCap + " bytes of each were counted\n");
}

}  // namespace
