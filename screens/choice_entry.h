#pragma once

#include "console/console.h"
#include "platform/clock.h"

// Reads a choice of up to two digits at (row, column), ended by RETURN,
// with backspace; the time of day on row 24 is brought up to date whenever
// a digit is taken or removed. Returns the number entered (0 for none) and
// leaves the cursor hidden.
int readChoiceNumber(Console& console, const Clock& clock, int row, int column);
