#pragma once

#include "app/settings.h"
#include "console/console.h"

// The run's own fatal screens. Each clears the screen, names what is
// wrong (the file names as the settings give them, in capitals) and ends
// the run (ProgramEnd, status 0).
[[noreturn]] void showDefinitionFileError(Console& console, const Settings& settings);
[[noreturn]] void showResultsFileError(Console& console, const Settings& settings);
[[noreturn]] void showNoQuestionError(Console& console);
