/*
 * Writes small and large results files into a temporary directory, runs writeAnalystExport on them
 * and gathers the pieces it hands to the callback into one string. That string is then read back
 * as CSV or HTML through Python helpers, or compared byte for byte with rows built in the test
 * itself. The ExportRun that comes back is checked beside it for the line counts and the text
 * about lines left out. The smaller tests mostly share one questionnaire and one set of results,
 * so a change to either shifts the expected counts in several tests.
 */
#include "results/analyst_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_lines.h"
#include "results/answer_reader.h"
#include "results/csv_export.h"
#include "results/line_fit_check.h"
#include "tests/support/read_back.h"
#include "tests/support/test_run.h"

namespace {

// The sample questionnaire's shape: two options questions, a yes/no
// question, two bar questions and one more yes/no question.
ExportQuestionnaire sampleForm() {
  // With the login and time switched on below, a fitting line for this form has eight fields: two
  // for the respondent and six for the questions. The numbers 1 to 6 given to the questions come
  // back in the CSV header as "01" to "06".
  ExportQuestionnaire f;
  f.title = "Staff Canteen Survey";
  f.subtitle = "Tell us what you think";
  auto add = [&f](int number, QuestionKind kind, std::string prompt, std::vector<std::string> options = {}) {
    ExportQuestion q;
    q.number = number;
    q.kind = kind;
    q.prompt = std::move(prompt);
    q.options = std::move(options);
    // The end texts belong to the scale of a bar question; the other kinds leave them empty.
    if (kind == QuestionKind::bar) {
      q.lowText = "Poor";
      q.highText = "Excellent";
    }
    f.questions.push_back(q);
  };
  add(1, QuestionKind::options, "How often do you eat in the staff canteen?",
      {"Every day", "Two or three times a week", "Once a week or less", "Never"});
  add(2, QuestionKind::options, "What keeps you away?", {"The prices", "The choice of dishes"});
  add(3, QuestionKind::yesNo, "Breakfast?");
  add(4, QuestionKind::bar, "A \"vegetarian\" dish, would it help?");
  add(5, QuestionKind::bar, "How do you rate the food?");
  add(6, QuestionKind::yesNo, "A salad bar?");
  f.withUserId = f.withTimeStamp = true;
  return f;
}

// Code page 437 answers: é is 0x82, ü 0x81, ½ 0xAB.
const std::string kResults =
    "USER07,09:41,1,,,,5,1,\r\n"
    "USER08,09:45,3,\"too far, from my \"\"desk\",2,,4.75,1,\r\n"
    "CAF\x82,10:02,\"Caf\x82 across the road; cheaper\",,,,.25,2,\r\n"
    "USER10,10:05,4,2,1,7.5,10,2,\r\n"
    "USER11,10:07,\"\",,,,0,,\r\n"
    "USER12,10:09,4,,,,5,\r\n"                 // one question short
    "USER13,10:11,7,,,,5,1,\r\n"               // no option 7
    "USER14,10:13,\"<b>&amp; \x81" "ber\",,,,5,1,\r\n"
    "\x1a"
    "USER15,10:15,1,,,,5,1,\r\n";             // after the end-of-file mark

// Exports kResults as code page 437 and returns the joined pieces. The counts and the told text
// come back through `run`, so a caller can check either side alone.
std::string exported(AnalystExport kind, ExportRun& run, const ExportQuestionnaire& form = sampleForm()) {
  TempDir dir;
  std::string file = dir.write("canteen.res", kResults);
  std::string out;
  run = writeAnalystExport(kind, file, form, TextEncoding::cp437, "2025-03-14",
                           [&out](std::string_view piece) { out += piece; });
  return out;
}

TEST(AnalystExport, CsvReadsBackFieldByField) {
  ExportRun run;
  std::string csv = exported(AnalystExport::csvTexts, run);
  EXPECT_TRUE(run.opened);
  // Eight lines stand before the Ctrl-Z; USER15 behind it is not counted. Two of the eight do not
  // fit: USER12 has seven fields instead of eight, and USER13 gives option 7 to a question with
  // four options.
  EXPECT_EQ(run.lines, 8);
  EXPECT_EQ(run.leftOut, 2);
  EXPECT_EQ(csv.find("\xef\xbb\xbf"), std::string::npos);  // no byte-order mark
  std::optional<CsvRecords> records = readCsvWithPython(csv);
  // The checks above need no Python, so they still run on a machine where the rest of the test is
  // skipped.
  if (!records) GTEST_SKIP() << "needs /usr/bin/python3";
  // One header and the six fitting lines. The stored ".25" comes out as "0.25", and the code page
  // 437 bytes come out as UTF-8. The doubled quote typed by USER08 stays two characters, because
  // reading an own text takes off just its outer quotes.
  const CsvRecords expected = {
      {"login", "time", "01 How often do you eat in the staff canteen?", "02 What keeps you away?", "03 Breakfast?",
       "04 A \"vegetarian\" dish, would it help?", "05 How do you rate the food?", "06 A salad bar?"},
      {"USER07", "09:41", "Every day", "", "", "", "5", "Yes"},
      {"USER08", "09:45", "Once a week or less", "too far, from my \"\"desk", "No", "", "4.75", "Yes"},
      {"CAFé", "10:02", "Café across the road; cheaper", "", "", "", "0.25", "No"},
      {"USER10", "10:05", "Never", "The choice of dishes", "Yes", "7.5", "10", "No"},
      {"USER11", "10:07", "", "", "", "", "0", ""},
      {"USER14", "10:13", "<b>&amp; über", "", "", "", "5", "Yes"},
  };
  EXPECT_EQ(*records, expected);
  // Every record ends with CR LF, the last one too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
  // USER14 is the last fitting line before the Ctrl-Z. Its row closes without the trailing
  // separator that the results file has after its last answer.
  EXPECT_TRUE(csv.ends_with("5,Yes\r\n"));
}

// A respondent's reply must not run as a formula in the analyst's
// spreadsheet; the options' own texts are the author's and pass unchanged.
TEST(AnalystExport, TypedFormulaIsExportedAsText) {
  TempDir dir;
  // The quotes make this an own text for question 1; without them "=1+2" is no option number and
  // the line would be left out.
  std::string file = dir.write("canteen.res", "USER07,09:41,\"=1+2\",,,,5,1,\r\n");
  for (AnalystExport kind : {AnalystExport::csvTexts, AnalystExport::csvCodes}) {
    std::string out;
    writeAnalystExport(kind, file, sampleForm(), TextEncoding::cp437, "2025-03-14",
                       [&out](std::string_view piece) { out += piece; });
    std::optional<CsvRecords> records = readCsvWithPython(out);
    if (!records) GTEST_SKIP() << "needs /usr/bin/python3";
    // The header and one row; column 2 is the first question, after login and time.
    ASSERT_EQ(records->size(), 2u);
    // The leading apostrophe makes a spreadsheet take the cell as text. Both CSV kinds need it,
    // since an own text has no number to stand in for it.
    EXPECT_EQ((*records)[1][2], "'=1+2");
  }
}

TEST(AnalystExport, CsvWithCodesKeepsTheStoredNumbers) {
  ExportRun run;
  std::optional<CsvRecords> records = readCsvWithPython(exported(AnalystExport::csvCodes, run));
  if (!records) GTEST_SKIP() << "needs /usr/bin/python3";
  // The header and six fitting lines, so record 2 is USER08 and record 4 is USER10. USER12 and
  // USER13 leave no gap or empty row.
  ASSERT_EQ(records->size(), 7u);
  // Question 1 keeps "3" and question 3 keeps "2", where the export with texts writes "Once a week
  // or less" and "No". The own text is written out in both kinds.
  EXPECT_EQ((*records)[2], (std::vector<std::string>{"USER08", "09:45", "3", "too far, from my \"\"desk", "2", "",
                                                     "4.75", "1"}));
  EXPECT_EQ((*records)[4], (std::vector<std::string>{"USER10", "10:05", "4", "2", "1", "7.5", "10", "2"}));
}

TEST(AnalystExport, LinesThatDoNotFitAreNamed) {
  ExportRun run;
  exported(AnalystExport::csvTexts, run);
  EXPECT_EQ(run.told.substr(run.told.find("  ")),
            "  1 line has fewer fields (7): line 6\n"
            "  1 line holds an answer that its question does not take (first: question 1, \"7\"): line 7\n"
            "tovi: the lines that do not fit are left out.\n");
}

TEST(AnalystExport, HtmlCountsTheLinesThatFit) {
  ExportRun run;
  std::string page = exported(AnalystExport::html, run);
  std::optional<HtmlOutline> outline = parseHtmlWithPython(page);
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  // The first error is looked up just when the check fails, so an empty list is not touched.
  EXPECT_TRUE(outline->errors.empty()) << outline->errors.front();
  // USER14 typed "<b>" as part of an answer. A b element in the parsed page would mean that the
  // typed text had been written as markup instead of being escaped.
  EXPECT_EQ(std::count(outline->elements.begin(), outline->elements.end(), "b"), 0);
  // The shares are of the six fitting lines: one of six is 17%, and the three own texts are 50%.
  // USER11's empty quotes count as an own text with nothing typed. For the food question the
  // values 5, 4.75, 0.25, 10, 0 and 5 add up to 25, which gives 4.2 on average, and the two
  // answers of 5 make the tallest column.
  for (const std::vector<std::string>& sequence : std::vector<std::vector<std::string>>{
           {"Interviews:", "6"},
           {"2 lines of the results file do not fit this questionnaire and are left out of the counts."},
           {"Every day", "1", "17%"},
           {"Once a week or less", "1", "17%"},
           {"Never", "1", "17%"},
           {"Other", "3", "50%"},
           {"Other answers", "(nothing typed)", "1", "<b>&amp; über", "1", "Café across the road; cheaper", "1"},
           {"Scale 0 to 10 · 6 answers · average 4.2 · tallest column 2"},
       })
    EXPECT_TRUE(containsTexts(outline->texts, sequence)) << sequence[0];
}

TEST(AnalystExport, MissingResultsFileWritesNothing) {
  TempDir dir;
  std::string out;
  // No encoding is passed, so the export would have to take it from the results file, which is not
  // there.
  ExportRun run = writeAnalystExport(AnalystExport::csvTexts, dir.file("nosuch.res"), sampleForm(), std::nullopt, "",
                                     [&out](std::string_view piece) { out += piece; });
  EXPECT_FALSE(run.opened);
  EXPECT_EQ(run.error, ENOENT);
  // Not even the CSV header may be written when the open fails.
  EXPECT_EQ(out, "");
  // Opening for reading must not leave an empty results file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("nosuch.res")));
}

// With a plain ASCII definition file the results file's own bytes decide:
// valid UTF-8 is read as UTF-8, anything else as code page 437.
TEST(AnalystExport, TypedTextsInTheResultsFilesEncoding) {
  struct Case {
    const char* bytes;
    std::string text;
  };
  // The byte 0x82 alone is not valid UTF-8, so the second case falls back to code page 437, where
  // it is é. The third has the same bytes in both encodings and must come out unchanged.
  const Case cases[] = {{"Caf\xc3\xa9", "Café"}, {"Caf\x82", "Café"}, {"plain", "plain"}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string file = dir.write("r.res", std::string("USER07,09:41,\"") + c.bytes + "\",,,,5,1,\r\n");
    std::string out;
    writeAnalystExport(AnalystExport::csvTexts, file, sampleForm(), std::nullopt, "",
                       [&out](std::string_view piece) { out += piece; });
    // The expected text is UTF-8 in each case. It stands without quotes, since it holds no comma
    // or quote that would call for them.
    EXPECT_NE(out.find("USER07,09:41," + c.text + ",,,,5,Yes\r\n"), std::string::npos) << c.bytes << "\n" << out;
  }
}

}  // namespace

namespace {

// A results file of a few MiB is read in pieces side by side: the counts
// and the lines named are those of the whole file, in its order.
TEST(AnalystExport, HtmlOfALargeFileCountsEveryPiece) {
  ExportQuestionnaire form = sampleForm();
  // Without login and time a fitting line has six fields, so the short lines below are reported
  // with five.
  form.withUserId = form.withTimeStamp = false;
  TempDir dir;
  std::string results;
  const int lines = 40000;
  int misfits = 0;
  std::string named;
  for (int i = 1; i <= lines; ++i) {
    if (i % 3989 == 0) {  // ten of them, over the whole file
      results += "1,,,,5,\r\n";  // one field short
      if (++misfits <= 10) named += (misfits > 1 ? ", " : "") + std::to_string(i);
    } else {
      // Such a line is 70 bytes long, which makes the file about 2.8 million bytes. The number
      // from 0 to 6 gives seven different own texts to be added up across the pieces.
      results += "\"an own text long enough to make the file a few mebibytes " + std::to_string(i % 7) +
                 "\",,,,5,1,\r\n";
    }
  }
  std::string file = dir.write("large.res", results);
  std::string page;
  ExportRun run = writeAnalystExport(AnalystExport::html, file, form, TextEncoding::utf8, "",
                                     [&page](std::string_view piece) { page += piece; });
  EXPECT_EQ(run.lines, lines);
  EXPECT_EQ(run.leftOut, misfits);
  EXPECT_NE(run.told.find("  " + std::to_string(misfits) + " lines have fewer fields (5): lines " + named + "\n"),
            std::string::npos)
      << run.told;
  std::optional<HtmlOutline> outline = parseHtmlWithPython(page);
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  std::string fit = std::to_string(lines - misfits);
  // Sets a comma before the last three digits, as the page shows the count: 39990 becomes
  // "39,990". This works for a count of four to six digits.
  std::string grouped = fit.substr(0, fit.size() - 3) + "," + fit.substr(fit.size() - 3);
  EXPECT_TRUE(containsTexts(outline->texts, {"Interviews:", grouped}));
  // Each fitting line answers the first question with an own text, so "Other" holds the full
  // count.
  EXPECT_TRUE(containsTexts(outline->texts, {"Other", grouped, "100%"}));
}

}  // namespace

namespace {

// The CSV rows of a file of many pieces come in the file's order, byte for
// byte the rows of reading it line by line, a Ctrl-Z ending it; the lines
// that do not fit are named by their line in the file.
TEST(AnalystExport, CsvOfALargeFileKeepsTheFilesOrder) {
  ExportQuestionnaire form = sampleForm();
  // The reader and the CsvExport used below take no encoding of their own, so the form has to
  // carry the one that is passed to writeAnalystExport.
  form.answers = TextEncoding::cp437;
  std::string results;
  // Grows the file to at least 3 MiB. Every third line that fits ends with a bare LF and the
  // others with CR LF, so both ends must be found wherever a piece is cut. The commas inside the
  // own texts must not count as separators.
  for (int i = 1; results.size() < 3 * 1024 * 1024; ++i) {
    std::string login = "USER" + std::to_string(i);
    results += i % 4001 == 0 ? login + ",09:41,4,,,,5,\r\n"  // one question short
                             : login + ",09:41,\"own text " + std::to_string(i) + ", long\",2,1,7.5,10,2," +
                                   (i % 3 == 0 ? "\n" : "\r\n");
  }
  // This would be a row of its own if reading went on past the Ctrl-Z in the last piece.
  results += "\x1aUSER0,09:41,1,,,,5,1,\r\n";
  for (AnalystExport kind : {AnalystExport::csvTexts, AnalystExport::csvCodes}) {
    // Line by line, in one piece.
    AnswerReader reader(form);
    LineFitCheck check(6, true, true, ",");
    CsvExport csv(form, kind == AnalystExport::csvCodes);
    std::string expected;
    csv.appendHeader(expected);
    TextLines lines(results, CtrlZ::endsFile);
    ReadLine read;
    // The fields in `read` are views into `line`, so the row has to be appended before the next
    // line is fetched over it.
    for (std::string line; lines.next(line);)
      if (reader.read(line, check, read)) csv.appendRow(read, expected);

    TempDir dir;
    std::string out;
    ExportRun run = writeAnalystExport(kind, dir.write("large.res", results), form, TextEncoding::cp437, "",
                                       [&out](std::string_view piece) { out += piece; });
    EXPECT_EQ(run.lines, check.lines());
    EXPECT_EQ(run.leftOut, check.misfits());
    EXPECT_EQ(run.told, check.summary(dir.file("large.res"), true));
    // The sizes are compared first, and the bytes with EXPECT_TRUE, so that a failure does not
    // print two texts of several megabytes.
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
  }
}

}  // namespace
