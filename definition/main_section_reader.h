#pragma once

#include "definition/run.h"

// First pass over the definition file: title, subtitle, closing text,
// separator and the count of "[" lines. A file without a title line ends
// the run with the no-title warning.
void readMainSection(Run& run);
