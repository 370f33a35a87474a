#pragma once

#include "app/settings.h"
#include "console/console.h"

// The run's own fatal screens. Each clears the screen, names what is
// wrong (the file names as the settings give them, in capitals) and ends
// the run (ProgramEnd): a file that cannot be opened with kExitFileFailure,
// a questionnaire without questions with kExitWrongInput.
[[noreturn]] void showDefinitionFileError(Console& console, const Settings& settings);
[[noreturn]] void showResultsFileError(Console& console, const Settings& settings);
[[noreturn]] void showNoQuestionError(Console& console);
