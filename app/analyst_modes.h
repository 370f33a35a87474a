#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

// The analyst's two modes: the results file as CSV, and as an HTML report.
//
//   tovi --export=csv [--codes] DATAFILE [/A=answerfile] [/N] [/T]
//   tovi --report=html DATAFILE [/A=answerfile] [/N] [/T]
//
// The words after the first (and after --codes) are read as the DOS
// command line reads its words: the same switches, the names as typed. The
// export goes to standard output; nothing is drawn and no file is made or
// changed. On standard error: the lines of the results file that do not
// fit (left out), nothing when all fit. Ends normally when the export is
// written; throws CommandLineError for a wrong command line, ProgramEnd
// with status 2 for a definition file with errors (each told on standard
// error as the author's check writes it), FileFailure for a file that
// cannot be opened, read or written (standard output included).
void runExportMode(Program& program, std::string_view value, const std::vector<std::string>& rest);
void runReportMode(Program& program, std::string_view value, const std::vector<std::string>& rest);
