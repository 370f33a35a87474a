#pragma once

#include "definition/run.h"

void askOptionsQuestion(Run& run, int position);
void showOptionsHelp(Run& run);
