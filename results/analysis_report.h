#pragma once

#include "definition/run.h"

// Tallies the results file and writes the report at the console's cursor.
void printAnalysisReport(Run& run);
