#pragma once

#include <string>

// What the DOS command line asks for; processSwitches makes it, and it is
// not changed afterwards.
struct Settings {
  std::string definitionFileName;
  std::string resultsFileName;
  bool withUserId = false;     // /N
  bool onceOnly = false;       // /U
  bool withTimeStamp = false;  // /T
  bool analyseOnly = false;    // /S
  int argumentCount = 0;       // words on the command line, at most 10
};
