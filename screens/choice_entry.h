#pragma once

#include "definition/run.h"

// Reads a choice of up to two digits at (row, column), ended by RETURN;
// leaves the number in settings.enteredNumber.
void readChoiceNumber(Run& run, int row, int column);
