#pragma once

#include "definition/run.h"
#include "platform/text_lines.h"

// Second pass over the definition file: every question section into the
// question, option and follow-on tables. The first fault ends the run with
// its fatal screen.
void readQuestionSections(Run& run);

// The same pass over lines from any source (the file, or memory for the
// fuzzer).
void readQuestionSections(Run& run, TextLines& lines);

