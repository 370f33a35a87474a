#pragma once

#include <string_view>

#include "console/console.h"
#include "definition/run.h"

// Start column of a text of `length` characters centred on an 80-column
// row: the nearest whole number to (80 - length) / 2, halves to even,
// never below 1.
int centreColumn(int length);

// Light grey on blue, whole screen blank.
void paintBackdrop(Console& console);
// The text's first 80 characters in capitals, centred on `row`.
void writeCentredCaps(Console& console, int row, std::string_view text);
// The light-shade emblem with its two captions, in the current colours.
void drawEmblem(Console& console);
// The title screen; leaves the colours light grey on blue.
void showTitleScreen(Run& run);
// The frame of the interview screens; leaves the colours blue on light grey.
void drawInterviewFrame(Run& run);
// 80 blanks from column 1 of `row`, cursor hidden: the row is blank in
// the current colours.
void blankRow(Console& console, int row);
// The time of day at row 24, column 2, in the current colours.
void showClock(Run& run);
// The text trimmed and, when longer than `width`, broken onto two rows.
void writeWrapped(Console& console, std::string_view text, int width, int row, int column);

// Rows 1 to 4 of the frame (shading, title, subtitle) in the current
// colours; the interview frame and the hint page share them.
void drawFrameHeading(Run& run);
