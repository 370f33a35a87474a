#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "definition/questionnaire.h"
#include "platform/locked_append.h"

// The closing screen: the questionnaire's title and closing text, the
// emblem and the thanks, put on view; then `line` is appended to the
// results file `resultsFileName` (appendResultsLine), and once it is there
// `recorded` (when given) is told the offset where the line starts, and
// "Press any key to exit..." waits for a key. Returns after the key; a
// failed append throws FileFailure before the prompt.
//
// `onceOnly`, when given, is asked again under the file's lock whether the
// respondent already has a line (another station may have recorded one
// since the start); then nothing is added, and the once-only refusal stands
// in place of the closing screen and ends the run (ProgramEnd,
// kExitRefused). When the file system gives no lock, a warning that names
// the file waits on the console for standard error
// (Console::noteAfterwards). `calls` are the system calls of the append
// (tests pass stand-ins).
void showClosingScreen(Console& console, const Questionnaire& questionnaire, const std::string& resultsFileName,
                       const std::string& line, const std::function<void(off_t lineStart)>& recorded = {},
                       const AppendCheck& onceOnly = {}, FileCalls& calls = systemFileCalls());
