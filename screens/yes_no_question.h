#pragma once

#include "definition/run.h"

void askYesNoQuestion(Run& run, int position);
void showYesNoHelp(Run& run);
