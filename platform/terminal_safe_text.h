#pragma once

#include <string>
#include <string_view>

// `text` (a message, which may hold a file name as the user or a glob gave
// it) as it may go to standard error: every character of valid UTF-8 stays,
// line ends too, but each control character (C0, DEL, C1) and each byte
// that is no valid UTF-8 becomes ?, so no byte of it can reach a terminal
// as a control sequence.
std::string terminalSafeText(std::string_view text);
