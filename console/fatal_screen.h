#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"

// The pattern of every fatal screen: clear the screen in the colours in
// force (unless `clear` is false: then writing starts at the cursor), the
// heading at column 1, each further line after 7 blanks, every line ended;
// then the run ends with `status` (program_end.h), without a key wait.
[[noreturn]] void showFatalScreen(Console& console, int status, std::string_view heading,
                                  std::initializer_list<std::string> lines, bool clear = true);
