#pragma once

#include <string>
#include <string_view>

#include "console/text_encoding.h"

// Text from the program's files as the analyst's exports write it: UTF-8
// that any reader takes, with every character kept as it was typed. Code
// page 437 bytes become the characters they show (codes 1 to 31 and 127
// their DOS symbols); valid UTF-8 passes unchanged. What no reader should
// get becomes U+FFFD, the replacement character: code 0, a byte that is
// no valid UTF-8, and control characters and noncharacters, which neither
// HTML nor a spreadsheet cell holds.

// `bytes`, written in `encoding`, as export text.
std::string exportText(std::string_view bytes, TextEncoding encoding);

// Export text of a text of the questionnaire, padded with blanks or
// code 0 to its field: without the padding at its end.
std::string exportPaddedText(std::string_view padded, TextEncoding encoding);
