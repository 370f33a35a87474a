#pragma once

#include "definition/run.h"

// The F1 hint page for the question at settings.currentQuestionIndex.
void showHint(Run& run);
