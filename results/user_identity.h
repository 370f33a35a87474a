#pragma once

#include "definition/run.h"

// Stores the respondent's login name in settings.userId.
void queryUserId(Run& run);
// Returns when no line of the results file belongs to settings.userId;
// otherwise shows the refusal and ends the run.
void checkPriorCompletion(Run& run);
