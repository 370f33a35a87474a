#pragma once

#include "definition/run.h"

void askBarQuestion(Run& run, int position);
void showBarHelp(Run& run);
