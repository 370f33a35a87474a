#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "definition/questionnaire.h"

// The closing screen: the questionnaire's title and closing text, the
// emblem and the thanks, put on view; then `line` is appended to the
// results file `resultsFileName` (appendResultsLine), and once it is there
// `recorded` (when given) is told the offset where the line starts, and
// "Press any key to exit..." waits for a key. Returns after the key; a
// failed append throws FileFailure before the prompt.
void showClosingScreen(Console& console, const Questionnaire& questionnaire, const std::string& resultsFileName,
                       const std::string& line, const std::function<void(off_t lineStart)>& recorded = {});
