#pragma once

#include "definition/run.h"

// Second pass over the definition file: every question section into the
// question, option and follow-on tables. The first fault ends the run with
// its fatal screen.
void readQuestionSections(Run& run);
