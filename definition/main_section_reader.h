#pragma once

#include "definition/run.h"
#include "platform/text_lines.h"

// First pass over the definition file: title, subtitle, closing text,
// separator and the count of "[" lines. A file without a title line ends
// the run with the no-title warning.
void readMainSection(Run& run);

// The same pass over lines from any source (the file, or memory for the
// fuzzer).
void readMainSection(Run& run, TextLines& lines);
