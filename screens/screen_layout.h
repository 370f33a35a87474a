#pragma once

#include <string_view>

#include "console/console.h"
#include "console/text_encoding.h"
#include "definition/questionnaire.h"
#include "platform/clock.h"

// Start column of a text of `length` characters centred on an 80-column
// row: the nearest whole number to (80 - length) / 2, halves to even,
// never below 1.
int centreColumn(int length);

// The pieces every interview screen is drawn from. Each writes to the
// console only and returns normally.

// Light grey on blue, whole screen blank.
void paintBackdrop(Console& console);
// The text's first 80 characters in capitals, centred on `row`; the
// questionnaire's encoding decides which letters have capitals (see
// capitals()).
void writeCentredCaps(Console& console, int row, std::string_view text, TextEncoding encoding);
// The light-shade emblem with its two captions, in the current colours.
void drawEmblem(Console& console);
// The title screen: the questionnaire's title and the time estimate from
// its bracket line count; leaves the colours light grey on blue.
void showTitleScreen(Console& console, const Questionnaire& questionnaire);
// The frame of the interview screens with the questionnaire's title and
// subtitle; leaves the colours blue on light grey.
void drawInterviewFrame(Console& console, const Questionnaire& questionnaire);
// 80 blanks from column 1 of `row`, cursor hidden: the row is blank in
// the current colours.
void blankRow(Console& console, int row);
// The time of day `clock` gives, at row 24, column 2, in the current colours.
void showClock(Console& console, const Clock& clock);
// The text trimmed and, when longer than `width`, broken onto two rows.
void writeWrapped(Console& console, std::string_view text, int width, int row, int column);

// Rows 1 to 4 of the frame (shading, the questionnaire's title and
// subtitle) in the current colours; the interview frame and the hint page
// share them.
void drawFrameHeading(Console& console, const Questionnaire& questionnaire);
