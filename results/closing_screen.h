#pragma once

#include "definition/run.h"

// Thanks the respondent, appends the results line, waits for a key.
void showClosingScreen(Run& run);
