#pragma once

#include "definition/run.h"

// The run's own fatal screens; each ends the run.
[[noreturn]] void showDefinitionFileError(Run& run);
[[noreturn]] void showResultsFileError(Run& run);
[[noreturn]] void showNoQuestionError(Run& run);
