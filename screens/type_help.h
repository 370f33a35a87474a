#pragma once

#include <span>

#include "definition/run.h"

// Writes a question type's help text on the hint page: one row per line
// from row 5, column 1, an empty line leaving its row as it stands, then on
// the next row the help of the question on screen, all 80 characters.
void writeTypeHelp(Run& run, std::span<const char* const> lines);
