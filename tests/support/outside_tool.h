#pragma once

#include <string>
#include <vector>

// Runs a program that is not ours (python3, chromium) the way a test reads
// our output back with it: standard input from a file or /dev/null, what
// it writes on standard output and on standard error kept apart.
struct ToolRun {
  bool started = false;  // false: the program could not be run at all
  int status = -1;       // the exit status; -1 when it died of a signal
  std::string output;
  std::string errors;
};

// Runs `arguments` (the program first, found on PATH) with standard input
// from `inputFile` (/dev/null when empty) and waits for it to end.
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& inputFile = "");

// True when `program` names an executable file on PATH (or is one).
bool toolAvailable(const std::string& program);
