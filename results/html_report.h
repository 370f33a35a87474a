#pragma once

#include <string>
#include <string_view>

#include "results/results_summary.h"

// The analyst's report of a results file as one self-contained HTML page:
// the questionnaire's title, the number of interviews and the date, then
// per question its prompt and a chart (options and "Other", or yes and no,
// as horizontal bars with counts and percentages; a bar question as a
// histogram of its 41 positions with the average marked), and the "Other"
// texts with their counts.
//
// The page carries its styles and its charts (inline SVG) within it, runs
// no script and fetches nothing (its content security policy forbids
// both). It reads on a phone as on a desk, and prints without splitting a
// question across pages.

// The page for `summary`. Every text of the summary is escaped; texts must
// be UTF-8. Percentages are whole numbers (a half rounds up) of the
// question's answers; the average of a bar question has one decimal.
std::string renderHtmlReport(const ResultsSummary& summary);

// `text` with the characters that mean something in HTML (& < > " ')
// written as character references, for text and attribute values alike.
std::string escapeHtml(std::string_view text);
