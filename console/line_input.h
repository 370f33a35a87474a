#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"
#include "console/text_encoding.h"

// Reads one line typed at the cursor, echoed in the current colours, with
// the cursor shown: keys that type a character are taken (up to
// `maxLength` characters), backspace takes back the last one, RETURN ends
// the line and moves the cursor to column 1 of the next row. Control
// characters and extended keys are never taken into the line. A character
// that a file in `heldBy` cannot hold, or that does not fill one cell, is
// refused with the bell and not taken. Returns the line as cell text.
std::string readLine(Console& console, std::size_t maxLength, TextEncoding heldBy = TextEncoding::cp437);
