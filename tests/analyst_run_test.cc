// The analyst's commands from the built binary: the self-checking /S, the
// CSV export and the HTML report of the bundled sample, their standard
// output and standard error apart, and their exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "results/analysis_report.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/outside_tool.h"
#include "tests/support/read_back.h"
#include "tests/support/test_run.h"

namespace {

// Three interviews of the sample as recorded with /N and /T: an own text
// holding the separator, a code page 437 letter (é is 0x82) in another,
// follow-ons asked or not.
std::string recorded(bool userId, bool timeStamp) {
  // A comma ends each answer, the last one too, so each line holds six fields even where answers
  // are empty.
  const std::vector<std::string> answers = {"1,,,,5,1,", "3,2,,5.5,4.75,1,",
                                            "4,\"too far, from my desk\",2,,5,2,", "\"Caf\x82 opposite\",,,,0,,"};
  const char* const logins[] = {"USER07", "USER08", "USER09", "USER10"};
  std::string file;
  // The login comes before the time, and both before the answers: with both flags the first line
  // is USER07,09:40,1,,,,5,1, and has eight fields. The index is the last digit of the time, which
  // works for up to ten lines.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (userId) file += std::string(logins[i]) + ",";
    if (timeStamp) file += "09:4" + std::to_string(i) + ",";
    file += answers[i] + "\r\n";
  }
  return file;
}

// Gives each test its own temporary directory, with the sample definition written there before the
// test body runs. Tests pass `definition` and the switch from results() to tovi(), which runs the
// built binary and hands back its status and its two outputs.
struct AnalystRun : ::testing::Test {
  void SetUp() override { definition = dir.write("canteen.dat", sampleQuestionnaire()); }

  // The binary with `arguments`; the definition file and the results file
  // by their full names.
  ToolRun tovi(std::vector<std::string> arguments) {
    // The list is a copy, so the caller's arguments stay without the program's path and can go to
    // reportOf() afterwards.
    arguments.insert(arguments.begin(), TOVI_BINARY);
    return runTool(arguments);
  }
  // Returns the whole /A= switch, not just the path. The file name is fixed, so each call in a
  // loop replaces the lines of the case before.
  std::string results(const std::string& content) { return "/A=" + dir.write("canteen.res", content); }

  TempDir dir;
  std::string definition;
};

// What /S writes on standard output, as the report has always been
// written: the tally and the report alone, no check of the lines.
std::string reportOf(const std::vector<std::string>& arguments) {
  // Makes the expected report inside the test process. The switches come first because the readers
  // and the report take their file names from the settings. The main section is read before the
  // questions, and the report is then collected from the test terminal.
  TestRun t;
  t.settings = processSwitches(t.console, commandWords(arguments, kArgumentLimit));
  readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults);
  readQuestionSections(t.questionnaire, t.settings.definitionFileName, t.faults);
  EXPECT_TRUE(printAnalysisReport(t.console, t.questionnaire, t.program.resultsLayout(), t.settings.resultsFileName));
  return t.terminal.teletypeOutput();
}

// Each case records the file with one set of switches and reads it with another. A mismatch brings
// advice on standard error but leaves the status at 0 and the report unchanged.
TEST_F(AnalystRun, ReportTellsOfSwitchesThatDoNotFitTheLines) {
  const std::string lookRecorded = "tovi: the lines look recorded ";
  struct Case {
    const char* name;
    bool recordedN, recordedT;
    std::vector<std::string> given;
    std::string told;  // on standard error
  };
  // The field counts follow from six answers plus one for each recorded switch. With /N or /T left
  // out the count is 7 either way, so the count cannot tell the two apart; only the content of the
  // first field, USER07 or 09:40, can lead to the different advice.
  const Case cases[] = {
      {"switches as recorded", true, true, {"/N", "/T"}, ""},
      {"no switches, none given", false, false, {}, ""},
      {"/N left out", true, false, {},
       "tovi: CANTEEN.RES: 4 of 4 lines do not fit; each line should hold 6 fields: one answer for each of the 6 "
       "questions (no /N, no /T).\n"
       "  4 lines have more fields (7): lines 1, 2, 3, 4\n" +
           lookRecorded + "with /N and without /T; give the switches they were recorded with.\n"
           "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"/T left out", false, true, {},
       "tovi: CANTEEN.RES: 4 of 4 lines do not fit; each line should hold 6 fields: one answer for each of the 6 "
       "questions (no /N, no /T).\n"
       "  4 lines have more fields (7): lines 1, 2, 3, 4\n" +
           lookRecorded + "with /T and without /N; give the switches they were recorded with.\n"
           "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"both left out", true, true, {"/S"},
       "tovi: CANTEEN.RES: 4 of 4 lines do not fit; each line should hold 6 fields: one answer for each of the 6 "
       "questions (no /N, no /T).\n"
       "  4 lines have more fields (8): lines 1, 2, 3, 4\n" +
           lookRecorded + "with /N and /T; give the switches they were recorded with.\n"
           "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"/N given in vain", false, true, {"/N", "/T"},
       "tovi: CANTEEN.RES: 4 of 4 lines do not fit; each line should hold 8 fields: the login name (/N), the time "
       "(/T), one answer for each of the 6 questions.\n"
       "  4 lines have fewer fields (7): lines 1, 2, 3, 4\n" +
           lookRecorded + "with /T and without /N; give the switches they were recorded with.\n"
           "tovi: the report counts the lines that do not fit as they stand.\n"},
      {"/T given in vain", false, false, {"/T"},
       "tovi: CANTEEN.RES: 4 of 4 lines do not fit; each line should hold 7 fields: the time (/T), one answer for "
       "each of the 6 questions.\n"
       "  4 lines have fewer fields (6): lines 1, 2, 3, 4\n" +
           lookRecorded + "without /N and /T; give the switches they were recorded with.\n"
           "tovi: the report counts the lines that do not fit as they stand.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {definition, results(recorded(c.recordedN, c.recordedT)), "/S"};
    arguments.insert(arguments.end(), c.given.begin(), c.given.end());
    ToolRun run = tovi(arguments);
    EXPECT_EQ(run.status, 0) << c.name;
    std::string named = dir.file("canteen.res");
    // The temporary directory differs from run to run, so the full path gives way to a fixed name
    // before the comparison. Where nothing was reported there is no path to find, and the text
    // stays empty.
    if (std::size_t at = run.errors.find(named); at != std::string::npos)
      run.errors.replace(at, named.size(), "CANTEEN.RES");
    EXPECT_EQ(run.errors, c.told) << c.name;
    // The report itself is the one the program has always written.
    EXPECT_EQ(run.output, reportOf(arguments)) << c.name;
    // Searching backwards from position 0 can match only at the very start. This also rules out
    // that the two reports are equal merely because both are empty.
    EXPECT_EQ(run.output.rfind("Staff Canteen Survey\n", 0), 0u) << c.name;
  }
}

TEST_F(AnalystRun, ReportOfAMissingResultsFileMakesNone) {
  // With /S the results file is only read, so a mistyped name has to fail instead of leaving an
  // empty file behind, under either spelling.
  ToolRun run = tovi({definition, "/A=" + dir.file("typo.res"), "/S"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "tovi: cannot open " + dir.file("typo.res") + ": No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("typo.res")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("TYPO.RES")));
  // An interview run still makes the file it records into (here it only
  // gets as far as the missing terminal).
  tovi({definition, "/A=" + dir.file("new.res")});
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.res")));
}

TEST_F(AnalystRun, CsvOfTheSample) {
  std::string resultsFile = results(recorded(true, true));
  ToolRun texts = tovi({"--export=csv", definition, resultsFile, "/N", "/T"});
  // The same file is exported again with codes in place of texts, and with the switches in lower
  // case, which must work alike.
  ToolRun codes = tovi({"--export=csv", "--codes", definition, resultsFile, "/n", "/t"});
  EXPECT_EQ(texts.status, 0);
  EXPECT_EQ(texts.errors, "");
  EXPECT_EQ(codes.status, 0);
  std::optional<CsvRecords> textRecords = readCsvWithPython(texts.output);
  std::optional<CsvRecords> codeRecords = readCsvWithPython(codes.output);
  // The checks of status and standard error stand above this line, so they count even where Python
  // is not there to read the records back.
  if (!textRecords || !codeRecords) GTEST_SKIP() << "needs /usr/bin/python3";
  // The first two columns exist because of /N and /T; each question's heading is its two-digit
  // number and its prompt.
  const std::vector<std::string> header = {
      "login", "time", "01 How often do you eat in the staff canteen?",
      "02 What keeps you from eating in the canteen more often?",
      "03 Would you come to the canteen if it opened for breakfast?",
      "04 How much would a vegetarian dish of the day make you come more often?",
      "05 How do you rate the quality of the food?", "06 Would you like a salad bar in the canteen?"};
  // USER08's 3 and 2 become the wording of those options, while the bar values 5.5 and 4.75 stay
  // numbers. Own texts appear as typed: the comma stays inside one field, and byte 0x82 comes out
  // as é.
  EXPECT_EQ(*textRecords, (CsvRecords{header,
                                      {"USER07", "09:40", "Every day", "", "", "", "5", "Yes"},
                                      {"USER08", "09:41", "Once a week or less", "The choice of dishes", "", "5.5",
                                       "4.75", "Yes"},
                                      {"USER09", "09:42", "Never", "too far, from my desk", "No", "", "5", "No"},
                                      {"USER10", "09:43", "Café opposite", "", "", "", "0", ""}}));
  // Only chosen options differ from the export above: USER09's 4, 2 and 2 stay digits, but the own
  // text between them is the same in both.
  EXPECT_EQ(*codeRecords, (CsvRecords{header,
                                      {"USER07", "09:40", "1", "", "", "", "5", "1"},
                                      {"USER08", "09:41", "3", "2", "", "5.5", "4.75", "1"},
                                      {"USER09", "09:42", "4", "too far, from my desk", "2", "", "5", "2"},
                                      {"USER10", "09:43", "Café opposite", "", "", "", "0", ""}}));
}

TEST_F(AnalystRun, ExportsLeaveOutTheLinesThatDoNotFit) {
  // The four good lines have seven fields each, the login and six answers. The added fifth line
  // has four: USER11, 1 and two empty ones.
  std::string resultsFile = results(recorded(true, false) + "USER11,1,,,\r\n");
  ToolRun run = tovi({"--export=csv", definition, resultsFile, "/N"});
  EXPECT_EQ(run.status, 0);
  // Counting line ends counts records here, as no answer in the sample contains a line break.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 5);  // the header and four rows
  // Skips the first line, which names the file by its temporary path. If there were no line end at
  // all, npos + 1 wraps to 0 and the whole text is compared, so the check fails and shows it.
  EXPECT_EQ(run.errors.substr(run.errors.find('\n') + 1),
            "  1 line has fewer fields (4): line 5\n"
            "tovi: the lines that do not fit are left out.\n");
}

TEST_F(AnalystRun, WrongCommandsWriteNothing) {
  std::string resultsFile = results(recorded(false, false));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string firstError;
  };
  dir.write("broken.dat", "[Main]\r\nTitle=Broken\r\n[01]\r\nType=BAR\r\nPrompt=No ends\r\n");
  // Status 2 stands for a wrong command or a definition with errors, status 1 for a file that
  // cannot be opened. Only the start of each message is compared, which keeps the rest of the
  // wording and the temporary paths out of the table.
  const Case cases[] = {
      {{"--export=xml", definition}, 2, "tovi: --export= takes csv (tovi --export=csv [--codes] DATAFILE"},
      {{"--report=pdf", definition}, 2, "tovi: --report= takes html ("},
      {{"--export=csv"}, 2, "tovi: name the definition file ("},
      {{"--report=html", dir.file("nosuch.dat"), resultsFile}, 1, "tovi: cannot open "},
      {{"--export=csv", definition, "/A=" + dir.file("nosuch.res")}, 1, "tovi: cannot open "},
      {{"--report=html", dir.file("broken.dat"), resultsFile}, 2, dir.file("broken.dat") + ":3: error: "},
  };
  for (const Case& c : cases) {
    ToolRun run = tovi(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0];
    EXPECT_EQ(run.output, "") << c.arguments[0];
    EXPECT_EQ(run.errors.substr(0, c.firstError.size()), c.firstError) << c.arguments[0];
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("NOSUCH.RES")));
  ToolRun broken = tovi({"--report=html", dir.file("broken.dat"), resultsFile});
  // The line break at the front of the search text demands that the closing message starts a line
  // of its own, after the errors found in the definition.
  EXPECT_NE(broken.errors.find("\ntovi: nothing exported: the definition file has errors"), std::string::npos)
      << broken.errors;
}

// The HTML report of the sample, as a browser gets it: well-formed, and
// drawn by Chromium without a refused load or a script error.
TEST_F(AnalystRun, HtmlReportOfTheSample) {
  ToolRun run = tovi({"--report=html", definition, results(recorded(true, true)), "/N", "/T"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  std::optional<HtmlOutline> outline = parseHtmlWithPython(run.output);
  // Without an outline these checks are passed over and the browser part below still runs.
  if (outline) {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(outline->errors.empty()) << outline->errors.front();
    // Each inner list is one run of texts to be found in the page. One interview of four gives
    // 25%. The average is (5 + 4.75 + 5 + 0) / 4 = 3.6875, shown as 3.7, and the tallest column is
    // 2 for the two 5s, with 4.75 counted apart.
    for (const std::vector<std::string>& sequence : std::vector<std::vector<std::string>>{
             {"Staff Canteen Survey", "Tell us what you think of the food and the service", "Interviews:", "4"},
             {"Every day", "1", "25%"},
             {"Other", "1", "25%"},
             {"Other answers", "Café opposite", "1"},
             {"too far, from my desk", "1"},
             {"Scale 0 to 10 · 4 answers · average 3.7 · tallest column 2"},
         })
      EXPECT_TRUE(containsTexts(outline->texts, sequence)) << sequence[0];
  }
  std::optional<PageShot> shot = renderWithChromium(run.output, 1024, 768);
  // Skipping here does not hide a failure already recorded by the checks of the outline.
  if (!shot) GTEST_SKIP() << "needs chromium";
  EXPECT_EQ(shot->status, 0);
  EXPECT_EQ(shot->console, "");
  EXPECT_EQ(shot->pngWidth, 1024);
}

}  // namespace
