#pragma once

#include <string>
#include <vector>

#include "app/settings.h"
#include "console/console.h"

inline constexpr int kArgumentLimit = 10;

// The command tail as the program sees it: the process arguments joined
// with one blank each, leading blanks removed, a to z in capitals.
std::string commandTail(const std::vector<std::string>& arguments);

// Splits `tail` into at most `limit` words at blanks and tabs.
std::vector<std::string> splitCommandLine(const std::string& tail, int limit);

// The file names (defaults TOVI.DAT and RESULTS.DAT) and the switches
// that the words of the DOS command line give, and nothing else: no help
// word is looked at, no file is touched.
Settings readSwitches(const std::vector<std::string>& words);

// The settings the words of the DOS command line give: the file names
// (defaults TOVI.DAT and RESULTS.DAT) and the switches. Test-opens both
// files: the results file for appending, created when missing, or, for
// the report (/S), for reading only, where a missing or unreadable file
// throws FileFailure and nothing is created. Ends the run on the console
// with the usage screen or the format help (asked for in the first word),
// a file's failure screen, or the screen for /U without /N.
Settings processSwitches(Console& console, const std::vector<std::string>& words);

// The usage screen's lines, written as plain lines at the cursor; the run
// goes on.
void writeUsage(Console& console);

// The usage and the format help, written as plain lines at the cursor;
// each ends the run (ProgramEnd, status 0).
[[noreturn]] void showUsage(Console& console);
[[noreturn]] void showFormatHelp(Console& console);
