#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"

// How the character of a cell reaches one particular output. In UTF-8 it
// is sent as itself. Elsewhere a character code page 437 has keeps exactly
// the look GlyphEncoder gives its byte (the line-drawing set, an ASCII
// look-alike), and any other character becomes its asciiStandIn(). Code 0
// is a blank; a character that does not fill one cell shows as `?`, so no
// row ever shifts and no control byte reaches the output.

// A printable ASCII character for `c` (which code page 437 lacks) on an
// output that has neither UTF-8 nor code page 437: a letter with an accent
// or stroke gives its base letter (ő o, Ł L), typographic quotes and
// dashes their plain forms, the euro sign E; anything else `?`.
char asciiStandIn(char32_t c);

GlyphEncoder::Glyph cellGlyph(const GlyphEncoder& encoder, char32_t c);

// Cell text `text` as plain output text, never in the line-drawing set.
std::string plainCellText(const GlyphEncoder& encoder, std::string_view text);
