/*
 * Renders a results summary as one HTML page with its styles inside. renderHtmlReport writes the
 * head, the facts about the survey and then a section per question, whose chart function is found
 * by kind in kKindCharts. The pieces append to one Page, which has two ways in: raw for markup and
 * number text, text for strings that must be escaped. Chart functions work out their totals from
 * the counts in the question and only read the summary. Percentages and averages are computed in
 * whole numbers; doubles serve the drawing.
 */
#include "results/html_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// ---------------------------------------------------------------- styles

// One column of cards on a soft background. Under 36rem (a phone) the
// option text stands on its own line above its bar. In print the cards
// lose their background, colours are kept for the bars, and no card is
// split across pages.
constexpr std::string_view kStyle = R"(
:root{--ink:#1c2430;--muted:#5a6472;--line:#d8dde4;--track:#e9edf1;--bar:#2f6690;--other:#8d99a6;--yes:#2e7d4f;--no:#b4493a;--mark:#c2410c}
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;background:#f3f5f7;color:var(--ink);font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}
header,main,footer{max-width:52rem;margin:0 auto;padding:0 1rem}
header{padding-top:1.75rem;padding-bottom:1rem}
h1{font-size:1.7rem;line-height:1.2;margin:0 0 .3rem;overflow-wrap:anywhere}
.subtitle{margin:0;color:var(--muted);font-size:1.1rem;overflow-wrap:anywhere}
.facts{display:flex;flex-wrap:wrap;gap:.25rem 1.75rem;margin:1rem 0 0;padding:0;list-style:none;color:var(--muted)}
.facts strong{color:var(--ink);font-variant-numeric:tabular-nums}
.notice{margin:.75rem 0 0;padding:.5rem .75rem;border-left:4px solid var(--mark);background:#fff4ec}
.question{background:#fff;border:1px solid var(--line);border-radius:8px;padding:1rem 1.25rem 1.2rem;margin:0 0 1rem;break-inside:avoid;page-break-inside:avoid}
h2{font-size:1.1rem;line-height:1.3;margin:0 0 .2rem;display:flex;gap:.6rem;overflow-wrap:anywhere}
h2 .number{color:var(--muted);font-variant-numeric:tabular-nums;min-width:1.6rem}
.meta{margin:0 0 .8rem;color:var(--muted);font-size:.875rem}
.rows{display:grid;grid-template-columns:minmax(7rem,15rem) 1fr 4.5rem 3rem;gap:.4rem .75rem;align-items:center}
.label{overflow-wrap:anywhere}
.label.other{font-style:italic}
.track{display:block;width:100%;height:1.1rem}
.track .back{fill:var(--track)}
.fill{fill:var(--bar)}.fill.other{fill:var(--other)}.fill.yes{fill:var(--yes)}.fill.no{fill:var(--no)}
.count,.percent{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
.percent{font-weight:600}
.histogram{position:relative;padding-top:1.4rem}
.plot{height:8.5rem;border-bottom:1px solid var(--muted)}
.plot svg{display:block;width:100%;height:100%}
.column{fill:var(--bar)}
.halo{stroke:#fff;stroke-width:5;vector-effect:non-scaling-stroke}
.average{stroke:var(--mark);stroke-width:2;stroke-dasharray:5 4;vector-effect:non-scaling-stroke}
.mark{position:absolute;top:0;transform:translateX(-50%);color:var(--mark);font-size:.8rem;font-weight:600;white-space:nowrap}
.mark.start{transform:translateX(-.6rem)}.mark.end{transform:translateX(calc(-100% + .6rem))}
.ticks{position:relative;height:1.3rem;color:var(--muted);font-size:.8rem;font-variant-numeric:tabular-nums}
.ticks span{position:absolute;top:.1rem;transform:translateX(-50%)}
.none{margin:.25rem 0;color:var(--muted);font-style:italic}
.ends{display:flex;justify-content:space-between;gap:1rem;margin-top:.2rem;font-size:.9rem}
.ends span{max-width:48%;overflow-wrap:anywhere}.ends .high{text-align:right}
h3{font-size:.95rem;margin:1rem 0 .4rem}
.texts{margin:0;padding:0;list-style:none;columns:2 16rem;column-gap:1.5rem}
.texts li{display:flex;justify-content:space-between;gap:.75rem;padding:.15rem 0;border-bottom:1px solid var(--track);break-inside:avoid}
.texts .text{overflow-wrap:anywhere}.texts .empty{color:var(--muted);font-style:italic}
footer{color:var(--muted);font-size:.8rem;padding-bottom:2rem}
@media (max-width:36rem){
header{padding-top:1.1rem}h1{font-size:1.4rem}
.question{padding:.85rem .85rem 1rem;border-radius:6px}
.rows{grid-template-columns:1fr 4.5rem 3rem;gap:.15rem .6rem}
.rows .label{grid-column:1/-1;margin-top:.35rem}
}
@media print{
body{background:#fff;font-size:11pt}
header,main,footer{max-width:none;padding:0}
.question{border-color:#bbb}
}
)";

// ---------------------------------------------------------------- numbers

// 1234567 -> "1,234,567".
std::string grouped(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: in 1234567 before the 2, with six
    // left, and before the 5, with three left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// part of total as a whole percentage, a half rounding up; exact.
long long wholePercent(long long part, long long total) { return (part * 200 + total) / (2 * total); }

// An SVG length with at most two decimals and no trailing zeros.
std::string svgNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // "%.2f" always writes a point, so the stripping of zeros stops there at the latest: 12.50
  // becomes 12.5, and 100.00 becomes 100 with its own zeros kept.
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// ---------------------------------------------------------------- pieces

class Page {
 public:
  // Appends without escaping, so it is for fixed markup and text made from numbers. A string from
  // the questionnaire or a respondent belongs in text().
  Page& raw(std::string_view markup) {
    out_ += markup;
    return *this;
  }
  Page& text(std::string_view text) {
    out_ += escapeHtml(text);
    return *this;
  }
  // Moves the buffer out, so this is the last call on a page.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// One row of a bar chart: the label, the bar, the count and the percentage
// of `total` (none when nobody answered).
void barRow(Page& page, std::string_view label, bool ownLabel, std::string_view fillClass, long long count,
            long long total) {
  page.raw(ownLabel ? "<div class=\"label other\">" : "<div class=\"label\">").text(label).raw("</div>");
  // The test keeps a total of 0 from dividing; the width stays 0 and only the empty track is
  // drawn.
  double width = total > 0 ? 100.0 * static_cast<double>(count) / static_cast<double>(total) : 0;
  // Even one answer among a million leaves a visible sliver.
  if (count > 0 && width < 0.6) width = 0.6;
  page.raw("<svg class=\"track\" viewBox=\"0 0 100 10\" preserveAspectRatio=\"none\" aria-hidden=\"true\">")
      .raw("<rect class=\"back\" width=\"100\" height=\"10\"/>");
  if (width > 0) page.raw("<rect class=\"fill ").raw(fillClass).raw("\" width=\"").raw(svgNumber(width)).raw("\" height=\"10\"/>");
  page.raw("</svg><div class=\"count\">").raw(grouped(count)).raw("</div><div class=\"percent\">");
  // The percentage cell is written even when it stays empty, because the grid places four cells to
  // a row. For 1 answer of 8 the sum is (200 + 8) / 16 = 13, so 12.5 rounds up.
  if (total > 0) page.raw(std::to_string(wholePercent(count, total))).raw("%");
  page.raw("</div>");
}

// `more` goes in unescaped, so a caller may pass only fixed words and numbers.
void meta(Page& page, std::string_view kind, long long answers, std::string_view more = {}) {
  page.raw("<p class=\"meta\">").raw(kind).raw(" · ").raw(grouped(answers)).raw(answers == 1 ? " answer" : " answers");
  page.raw(more).raw("</p>");
}

void otherTexts(Page& page, const QuestionSummary& question) {
  if (question.otherTexts.empty()) return;
  page.raw("<h3>Other answers</h3><ul class=\"texts\">");
  for (const CountedText& other : question.otherTexts) {
    page.raw("<li>");
    // Empty replies are counted too; without the placeholder their row would show a number beside
    // nothing.
    if (other.text.empty()) {
      page.raw("<span class=\"text empty\">(nothing typed)</span>");
    } else {
      page.raw("<span class=\"text\">").text(other.text).raw("</span>");
    }
    page.raw("<span class=\"count\">").raw(grouped(other.count)).raw("</span></li>");
  }
  page.raw("</ul>");
}

void optionsChart(Page& page, const QuestionSummary& question) {
  // "Other" replies belong to the total, so the rows share one base. Each percentage is rounded by
  // itself and they need not add up to 100: three equal counts show 33% each.
  long long total = question.otherCount;
  for (const CountedText& option : question.options) total += option.count;
  meta(page, "Options", total);
  page.raw("<div class=\"rows\">");
  for (const CountedText& option : question.options) barRow(page, option.text, false, "", option.count, total);
  // This row is drawn even when its count is 0, unlike the list of typed texts, which is left out
  // when empty.
  barRow(page, "Other", true, "other", question.otherCount, total);
  page.raw("</div>");
  otherTexts(page, question);
}

void yesNoChart(Page& page, const QuestionSummary& question) {
  // The two shares are rounded separately here as well: 1 yes and 7 no show 13% and 88%.
  long long total = question.yes + question.no;
  meta(page, "Yes or no", total);
  page.raw("<div class=\"rows\">");
  barRow(page, "Yes", false, "yes", question.yes, total);
  barRow(page, "No", false, "no", question.no, total);
  page.raw("</div>");
}

// The histogram: 41 columns side by side, each 10 units wide in a drawing
// 410 units wide and 100 high that stretches to the width of the card;
// the numbers under it and the average's label are HTML placed by
// percentage, so their type keeps its size on a phone as on a desk.
constexpr int kColumn = 10;
// The drawing's size is also written out in barChart, as "0 0 410 100" and y2="100", so a change
// to either constant must be made there too.
constexpr int kHeight = 100;

// Where the centre of the column of `position` (0 to 40, in quarters, or
// between two) stands, as a percentage of the width.
std::string across(double position) { return svgNumber(100.0 * (position + 0.5) / kBarPositions) + "%"; }

void barChart(Page& page, const QuestionSummary& question) {
  long long count = 0;
  long long quarters = 0;  // the sum of the answers, in quarters
  long long highest = 0;
  // A first pass over the columns, since the average and the tallest column must be known before
  // anything is drawn.
  for (int i = 0; i < kBarPositions; ++i) {
    long long n = question.barPositions[static_cast<std::size_t>(i)];
    count += n;
    // The index is the answer in quarters, so an answer of 7.25 stands at index 29 and adds 29.
    quarters += n * i;
    highest = std::max(highest, n);
  }
  std::string average;
  long long tenths = 0;
  if (count > 0) {
    // The average in tenths is 10 * quarters / (4 * count); doubling both parts of the fraction
    // lets the half be added in whole numbers. A single answer of 7.25 gives (580 + 4) / 8 = 73,
    // shown as 7.3.
    tenths = (20 * quarters + 4 * count) / (8 * count);  // the average in tenths, a half rounding up
    average = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }
  // The columns have no axis of counts: the tallest one gives the scale.
  meta(page, "Scale 0 to 10", count, count > 0 ? " · average " + average + " · tallest column " + grouped(highest) : "");

  if (count > 0) {
    // Not rounded, so the line and its label stand at the true average while the text shows
    // tenths.
    double mean = static_cast<double>(quarters) / static_cast<double>(count);  // in quarters
    // Near an edge the label is shifted inwards instead of centred, so it does not stick out of
    // the card: 1.4 takes "start", 1.5 to 8.5 "middle" and 8.6 "end".
    const char* side = tenths < 15 ? "start" : tenths > 85 ? "end" : "middle";
    page.raw("<div class=\"histogram\"><div class=\"mark ").raw(side).raw("\" style=\"left:").raw(across(mean));
    page.raw("\">average ").raw(average).raw("</div><div class=\"plot\">");
    page.raw("<svg viewBox=\"0 0 410 100\" preserveAspectRatio=\"none\" role=\"img\" aria-label=\"");
    page.raw("Answers from 0 to 10, average ").raw(average).raw("\">");
    for (int i = 0; i < kBarPositions; ++i) {
      long long n = question.barPositions[static_cast<std::size_t>(i)];
      if (n == 0) continue;
      // With count above 0, highest is at least 1, so the division holds. A single answer beside a
      // column of 400 would be 0.25 high and is raised to 1 to stay visible.
      double height = std::max(1.0, kHeight * static_cast<double>(n) / static_cast<double>(highest));
      // Starting 1 unit in and 8 wide, a column leaves a gap of 2 to its neighbour: index 29
      // covers 291 to 299.
      page.raw("<rect class=\"column\" x=\"").raw(std::to_string(kColumn * i + 1)).raw("\" y=\"");
      // In SVG y grows downwards, so a column that stands on the base line starts at 100 less its
      // height.
      page.raw(svgNumber(kHeight - height)).raw("\" width=\"8\" height=\"").raw(svgNumber(height)).raw("\"><title>");
      page.raw(barValueText(i)).raw(": ").raw(grouped(n)).raw("</title></rect>");
    }
    // The same place as across(mean), in drawing units: a mean of 29 gives 295, the middle of the
    // column from 291 to 299.
    std::string x = svgNumber(kColumn * (mean + 0.5));
    // SVG paints in document order, so the white halo must follow the columns and come before the
    // dashed line it sets off.
    page.raw("<line class=\"halo\" x1=\"").raw(x).raw("\" y1=\"0\" x2=\"").raw(x).raw("\" y2=\"100\"/>");
    page.raw("<line class=\"average\" x1=\"").raw(x).raw("\" y1=\"0\" x2=\"").raw(x).raw("\" y2=\"100\"/>");
    page.raw("</svg></div><div class=\"ticks\">");
    // Four quarters to a whole number: the tick for 5 stands at position 20, which is 20.5 of 41
    // columns or 50%.
    for (int value = 0; value <= 10; ++value)
      page.raw("<span style=\"left:").raw(across(4 * value)).raw("\">").raw(std::to_string(value)).raw("</span>");
    page.raw("</div></div>");
  } else {
    page.raw("<p class=\"none\">Nobody has answered this question.</p>");
  }
  // The end texts are written with or without answers, so the scale can still be read on an empty
  // card.
  page.raw("<div class=\"ends\"><span class=\"low\">0 = ").text(question.lowText);
  page.raw("</span><span class=\"high\">10 = ").text(question.highText).raw("</span></div>");
}

// Ties a question kind to the function that draws it; a new kind needs such a function and a row
// in the table below.
struct KindChart {
  QuestionKind kind;
  void (*draw)(Page&, const QuestionSummary&);
};
constexpr KindChart kKindCharts[] = {
    {QuestionKind::options, optionsChart},
    {QuestionKind::yesNo, yesNoChart},
    {QuestionKind::bar, barChart},
};

void header(Page& page, const ResultsSummary& summary) {
  page.raw("<header><h1>").text(summary.title).raw("</h1>");
  if (!summary.subtitle.empty()) page.raw("<p class=\"subtitle\">").text(summary.subtitle).raw("</p>");
  page.raw("<ul class=\"facts\"><li>Interviews: <strong>").raw(grouped(summary.interviews)).raw("</strong></li>");
  page.raw("<li>Questions: <strong>").raw(grouped(static_cast<long long>(summary.questions.size())));
  page.raw("</strong></li><li>Report made: <strong>").text(summary.reportDate).raw("</strong></li></ul>");
  // The notice appears only when lines were left out, and its wording follows the count: "1 line
  // ... does ... is", "2 lines ... do ... are".
  if (summary.linesLeftOut > 0) {
    page.raw("<p class=\"notice\">").raw(grouped(summary.linesLeftOut));
    page.raw(summary.linesLeftOut == 1 ? " line of the results file does" : " lines of the results file do");
    page.raw(" not fit this questionnaire and ").raw(summary.linesLeftOut == 1 ? "is" : "are");
    page.raw(" left out of the counts.</p>");
  }
  page.raw("</header>");
}

}  // namespace

// One pass over the input, so the ampersands it writes are not escaped again. Both kinds of quote
// are replaced, which makes the result fit for quoted attribute values too. The bytes of a
// multi-byte UTF-8 character are never equal to these ASCII codes and pass through unchanged.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string renderHtmlReport(const ResultsSummary& summary) {
  Page page;
  // The policy lets the page load nothing and run no script. Its one exception, inline styles, is
  // needed for the style element and for the style="left:..." attributes that barChart writes.
  page.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n")
      .raw("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n")
      .raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
      .raw("<title>")
      .text(summary.title)
      .raw("</title>\n<style>")
      .raw(kStyle)
      .raw("</style>\n</head>\n<body>\n");
  header(page, summary);
  page.raw("\n<main>\n");
  for (const QuestionSummary& question : summary.questions) {
    page.raw("<section class=\"question\"><h2><span class=\"number\">")
        .raw(std::to_string(question.number))
        .raw("</span><span>")
        .text(question.prompt)
        .raw("</span></h2>");
    // A kind without a row in the table draws nothing, and its section shows the heading alone.
    for (const KindChart& chart : kKindCharts)
      if (chart.kind == question.kind) chart.draw(page, question);
    page.raw("</section>\n");
  }
  page.raw("</main>\n<footer>Made by Tovi.</footer>\n</body>\n</html>\n");
  return page.take();
}
