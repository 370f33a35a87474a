#pragma once

#include <string>

#include "console/console.h"
#include "definition/questionnaire.h"
#include "results/analysis_tally.h"
#include "results/line_fit_check.h"
#include "results/results_layout.h"

// Reads the results file `resultsFileName`, laid out by `layout`, and adds
// every line's answers to `tallies`, the lines over TextLines::kLineCap
// by their start (counted in tallies.longLines). A regular file is read in
// `pieces` pieces side by side (0: as many as its size is worth on the
// cores this process may use), each tallied on its own and the counts
// added up; the tallies are the same in any number of pieces. A device is
// read in one. `check`, when given, checks every line too, as if it had
// read the file alone (a line that does not fit is tallied all the same,
// as it always was). Returns false, with nothing read, when the file
// cannot be opened (the caller shows why); a failed read throws
// FileFailure.
[[nodiscard]] bool tallyResultsFile(const std::string& resultsFileName, const Questionnaire& questionnaire,
                                    const ResultsLayout& layout, Tallies& tallies, int pieces = 0,
                                    LineFitCheck* check = nullptr);

// What to tell on standard error about the lines of the results file that
// were too long to be results lines (only their start was tallied): one
// line ended by "\n", empty when there were none.
std::string longLinesNote(const std::string& resultsFileName, const LongLines& longLines);

// Writes the analysis report of `tallies` at the console's cursor: the
// title and subtitle, then per question its counts, percentages and bar
// average, then the closing lines. Returns normally.
void writeAnalysisReport(Console& console, const Questionnaire& questionnaire, const Tallies& tallies);

// Tallies the results file and writes the report. Returns false, having
// written nothing, when the results file cannot be opened.
[[nodiscard]] bool printAnalysisReport(Console& console, const Questionnaire& questionnaire,
                                       const ResultsLayout& layout, const std::string& resultsFileName);
