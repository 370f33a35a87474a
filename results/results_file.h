#pragma once

#include "definition/run.h"

// Appends this interview's line to the results file.
void appendResultsLine(Run& run);
