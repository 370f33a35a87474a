#pragma once

#include <string>
#include <string_view>

#include "console/text_encoding.h"

// Capitals of cell text, as the title and closing screens show them. A code
// page 437 questionnaire keeps its old rule: only a to z become A to Z. In
// a UTF-8 questionnaire every letter that has a capital of its own becomes
// it (köln KÖLN, łódź ŁÓDŹ, αθήνα ΑΘΉΝΑ); ß, which has none, stays.
std::string capitals(std::string_view text, TextEncoding encoding);
