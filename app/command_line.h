#pragma once

#include <string>
#include <vector>

#include "definition/run.h"

inline constexpr int kArgumentLimit = 10;

// The command tail as the program sees it: the process arguments joined
// with one blank each, leading blanks removed, a to z in capitals.
std::string commandTail(const std::vector<std::string>& arguments);

// Splits `tail` into at most `limit` words at blanks and tabs.
std::vector<std::string> splitCommandLine(const std::string& tail, int limit);

// Sets the file names and switches from the words, test-opens both files,
// and ends the run on the usage screen, the format help, a file failure or
// /U without /N.
void processSwitches(Run& run, const std::vector<std::string>& words);

[[noreturn]] void showUsage(Console& console);
[[noreturn]] void showFormatHelp(Console& console);
