#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"

// Reads one line typed at the cursor, echoed in the current colours, with
// the cursor shown: printable keys are taken (up to `maxLength`), backspace
// takes back the last one, RETURN ends the line and moves the cursor to
// column 1 of the next row. Control characters and extended keys are never
// taken into the line. The line is cell text; `maxLength` counts its
// characters.
std::string readLine(Console& console, std::size_t maxLength);
