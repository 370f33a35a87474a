#pragma once

#include <optional>
#include <string_view>

// What the fields of a results line hold of their own, besides a
// respondent's typed text: the quotes round every "Other" text, the
// digits of every answer (an option's or a yes/no number, a bar value),
// the point of a bar value such as 7.25, the colon of the /T time (09:41).
enum class SeparatorClash { otherQuotes, digits, barPoint, timeColon };

// Which of those the one character `separator` (the questionnaire's, as
// the main section gives it) is, or nullopt when the fields never hold it.
// A separator the fields hold splits a line that holds it at the wrong
// places when the line is read back (analysis, exports, the /U check);
// the interview writes the line all the same.
std::optional<SeparatorClash> separatorClash(std::string_view separator);
