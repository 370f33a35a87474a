#pragma once

#include <string>
#include <vector>

#include "app/settings.h"
#include "console/console.h"

inline constexpr int kArgumentLimit = 10;

// The words of the DOS command line: each process argument is one word, as
// the shell split it (so a quoted name may hold blanks), in the case it was
// typed; empty arguments are dropped; only the first `limit` words count.
std::vector<std::string> commandWords(const std::vector<std::string>& arguments, int limit);

// The file names and the switches that the words of the DOS command line
// give (as processSwitches reads them), and nothing else: no help word is
// looked at, no file is touched.
Settings readSwitches(const std::vector<std::string>& words);

// The settings the words of the DOS command line give: the file names
// (defaults tovi.dat and results.dat without any word, RESULTS.DAT for the
// results with one) and the switches. Switches and help words are
// recognised in capitals; the file names keep the case they were typed in,
// so a file that must be created gets the name as typed (one that exists is
// found whatever the case). Test-opens both files, the results file for
// appending, created when missing; for the report (/S) a missing results
// file throws FileFailure instead, and nothing is created. Ends the run on
// the console with the usage screen or the format help (asked for in the
// first word), a file's failure screen, the screen for an answer file that
// is the data file itself (found by device and inode), or the screen for
// /U without /N.
Settings processSwitches(Console& console, const std::vector<std::string>& words);

// The usage screen's lines, written as plain lines at the cursor; the run
// goes on.
void writeUsage(Console& console);

// The usage and the format help, written as plain lines at the cursor;
// each ends the run (ProgramEnd, status 0).
[[noreturn]] void showUsage(Console& console);
[[noreturn]] void showFormatHelp(Console& console);
