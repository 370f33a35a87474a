/*
 * Tests the HTML report by rendering small hand-built summaries and reading the page back.
 * fixture() combines the question builders into a fresh summary on each call, so a test can alter
 * its copy before rendering. Most tests then pass the page to an HTML parser run through Python
 * and compare the outline's element names and texts with what the summary held. They skip where
 * that parser is missing, and the last test needs Chromium instead.
 */
#include "results/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/headless_chromium.h"
#include "tests/support/read_back.h"

namespace {

// Texts an analyst's page must show as they are, never as markup.
constexpr const char* kHostile[] = {
    "<script>alert('x')</script>",
    "</style><b>bold</b>",
    "Tom & \"Jerry\" 'quoted'",
    "&amp; stays &amp;",
};

// The counts agree with each other and with fixture(): 91 + 77 + 52 + 0 + 28 is 248, the number of
// interviews, and the own texts add up to otherCount (9 + 8 + 6 + 3 + 2 = 28). Change one and the
// expected percentages change too. The empty own text covers the "(nothing typed)" row.
QuestionSummary optionsQuestion() {
  QuestionSummary q;
  q.number = 1;
  q.prompt = "How often do you eat in the staff canteen?";
  q.kind = QuestionKind::options;
  q.options = {{"Every day", 91}, {"Two or three times a week", 77}, {"Once a week or less", 52}, {"Never", 0}};
  q.otherCount = 28;
  q.otherTexts = {{kHostile[0], 9}, {kHostile[1], 8}, {kHostile[2], 6}, {kHostile[3], 3}, {"", 2}};
  return q;
}

// One yes and seven no put both shares on a half, 12.5% and 87.5%. Both round up, so the page
// shows 13% and 88%, which add up to 101.
QuestionSummary yesNoQuestion() {
  QuestionSummary q;
  q.number = 3;
  q.prompt = "Would you come for breakfast?";
  q.kind = QuestionKind::yesNo;
  q.yes = 1;
  q.no = 7;
  return q;
}

// 12 answers of 6.25 and 8 of 6.5: the average is 6.35 exactly, which a
// binary fraction would hold as 6.3499... and round down.
QuestionSummary barQuestion() {
  QuestionSummary q;
  q.number = 5;
  q.prompt = "How do you rate the food?";
  q.kind = QuestionKind::bar;
  // Positions are quarter steps, so index 25 is 6.25 and index 26 is 6.5. In whole steps the sum
  // is 12 * 25 + 8 * 26 = 508 over 20 answers, or 25.4 steps, which is 6.35 and must show as 6.4.
  q.barPositions[25] = 12;
  q.barPositions[26] = 8;
  q.lowText = "Poor";
  q.highText = "Excellent";
  return q;
}

ResultsSummary fixture() {
  ResultsSummary s;
  s.title = "Staff Canteen Survey";
  s.subtitle = "Main site";
  s.interviews = 248;
  s.reportDate = "2025-03-14";
  QuestionSummary nobody = barQuestion();
  nobody.number = 6;
  nobody.prompt = "Nobody reached this one";
  // Clears the counts but keeps the end texts, so the scale's labels are still expected under a
  // question without answers.
  nobody.barPositions = {};
  QuestionSummary noAnswers = yesNoQuestion();
  noAnswers.number = 7;
  // A total of zero, where a percentage would have nothing to divide by.
  noAnswers.yes = noAnswers.no = 0;
  // The order matters: EscapesEveryTextOfTheFiles reaches the options question at index 0 and the
  // bar question at index 2.
  s.questions = {optionsQuestion(), yesNoQuestion(), barQuestion(), nobody, noAnswers};
  return s;
}

TEST(HtmlReport, ParsesWithoutErrorsAndRunsNoScript) {
  std::string page = renderHtmlReport(fixture());
  std::optional<HtmlOutline> outline = parseHtmlWithPython(page);
  // Skipping returns from the test, so the outline is not dereferenced when it is empty.
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(outline->errors.empty()) << outline->errors.front();
  EXPECT_EQ(outline->elements.front(), "html");
  for (const char* forbidden : {"script", "img", "link", "iframe", "object", "b"})
    EXPECT_EQ(std::count(outline->elements.begin(), outline->elements.end(), forbidden), 0) << forbidden;
  // One section for each question of the fixture, including the two without answers.
  EXPECT_EQ(std::count(outline->elements.begin(), outline->elements.end(), "section"), 5);
  // Nothing is fetched: the page forbids it, and names no other file.
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  // These searches cover the raw page, styles and attributes included, so no text of the fixture
  // may contain the strings either.
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("href="), std::string::npos);
  EXPECT_EQ(page.find("url("), std::string::npos);
}

TEST(HtmlReport, ShowsEveryCountAndPercentage) {
  std::optional<HtmlOutline> outline = parseHtmlWithPython(renderHtmlReport(fixture()));
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  const std::vector<std::vector<std::string>> sequences = {
      {"Staff Canteen Survey", "Main site", "Interviews:", "248", "Questions:", "5", "Report made:", "2025-03-14"},
      {"1", "How often do you eat in the staff canteen?", "Options · 248 answers"},
      // 91 of 248 is 36.7%; an option nobody chose shows 0%.
      {"Every day", "91", "37%"},
      {"Two or three times a week", "77", "31%"},
      {"Once a week or less", "52", "21%"},
      {"Never", "0", "0%"},
      {"Other", "28", "11%"},
      {"Other answers", kHostile[0], "9", kHostile[1], "8", kHostile[2], "6", kHostile[3], "3", "(nothing typed)", "2"},
      // 1 of 8 is 12.5%: a half rounds up.
      {"Would you come for breakfast?", "Yes or no · 8 answers", "Yes", "1", "13%", "No", "7", "88%"},
      {"Scale 0 to 10 · 20 answers · average 6.4 · tallest column 12", "average 6.4"},
      {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0 = Poor", "10 = Excellent"},
      // Nobody answered: counts, but no percentage and no average.
      {"Nobody reached this one", "Scale 0 to 10 · 0 answers", "Nobody has answered this question.", "0 = Poor"},
      {"Yes or no · 0 answers", "Yes", "0", "No", "0", "Made by Tovi."},
  };
  for (const std::vector<std::string>& sequence : sequences)
    EXPECT_TRUE(containsTexts(outline->texts, sequence)) << "missing: " << sequence[0] << " ... " << sequence.back();
  // Each column of the histogram names its position and count.
  EXPECT_TRUE(containsTexts(outline->texts, {"6.25: 12"}));
  EXPECT_TRUE(containsTexts(outline->texts, {"6.5: 8"}));
}

TEST(HtmlReport, EscapesEveryTextOfTheFiles) {
  ResultsSummary s = fixture();
  // This text is expected four times below: twice for the title, once for the first option, and
  // once from the own texts that optionsQuestion() already holds.
  s.title = kHostile[0];
  s.subtitle = kHostile[1];
  s.reportDate = kHostile[3];
  s.questions[0].prompt = kHostile[2];
  s.questions[0].options[0].text = kHostile[0];
  s.questions[2].lowText = kHostile[1];
  s.questions[2].highText = kHostile[2];
  std::string page = renderHtmlReport(s);
  // The raw searches come before the parser is needed, so they run even where the rest is skipped.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // The page has a style end tag of its own, so only the tag together with the bold one shows an
  // unescaped subtitle.
  EXPECT_EQ(page.find("</style><b>"), std::string::npos);
  std::optional<HtmlOutline> outline = parseHtmlWithPython(page);
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  EXPECT_TRUE(outline->errors.empty()) << outline->errors.front();
  EXPECT_EQ(std::count(outline->elements.begin(), outline->elements.end(), "script"), 0);
  EXPECT_EQ(std::count(outline->elements.begin(), outline->elements.end(), "b"), 0);
  // The document title, the heading, the subtitle, the date, the prompt,
  // the option and the end texts all read back as typed.
  EXPECT_EQ(std::count(outline->texts.begin(), outline->texts.end(), kHostile[0]), 4);
  EXPECT_TRUE(containsTexts(outline->texts, {kHostile[1], "Interviews:"}));
  EXPECT_TRUE(containsTexts(outline->texts, {"Report made:", kHostile[3]}));
  EXPECT_TRUE(containsTexts(outline->texts, {"1", kHostile[2]}));
  // Each end text shares one text with its "0 = " or "10 = " label, so the expected value is
  // joined the same way.
  EXPECT_TRUE(containsTexts(outline->texts, {std::string("0 = ") + kHostile[1], std::string("10 = ") + kHostile[2]}));
}

TEST(HtmlReport, EscapeHtml) {
  // The ampersand of a reference just written must not be escaped again: "<" gives "&lt;", not
  // "&amp;lt;".
  EXPECT_EQ(escapeHtml("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
  // Bytes above 127 pass through unchanged, which keeps UTF-8 characters whole.
  EXPECT_EQ(escapeHtml("Café ░"), "Café ░");
}

TEST(HtmlReport, LeftOutLinesAreNamedOnThePage) {
  ResultsSummary s = fixture();
  s.linesLeftOut = 3;
  std::optional<HtmlOutline> outline = parseHtmlWithPython(renderHtmlReport(s));
  if (!outline) GTEST_SKIP() << "needs /usr/bin/python3 with python3-html5lib";
  EXPECT_TRUE(containsTexts(
      outline->texts, {"3 lines of the results file do not fit this questionnaire and are left out of the counts."}));
}

// The page as Chromium draws it, on a phone and on a desk: a picture, and
// no refused load or script error in the page's console.
TEST(HtmlReport, ChromiumRendersIt) {
  std::string page = renderHtmlReport(fixture());
  // The same page is drawn at both sizes, and the picture must measure exactly what was asked for.
  for (auto [width, height] : {std::pair{390, 844}, std::pair{1280, 900}}) {
    std::optional<PageShot> shot = renderWithChromium(page, width, height);
    if (!shot) GTEST_SKIP() << "needs chromium";
    EXPECT_EQ(shot->status, 0);
    EXPECT_EQ(shot->console, "");
    EXPECT_EQ(shot->pngWidth, width);
    EXPECT_EQ(shot->pngHeight, height);
  }
}

}  // namespace
