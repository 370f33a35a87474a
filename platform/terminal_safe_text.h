#pragma once

#include <string>
#include <string_view>

// `text` (a message, which may hold a file name as the user or a glob gave
// it) as it may go to standard error: line ends and printable characters
// stay, but each control character (C0, DEL, C1) and each byte that is no
// valid UTF-8 becomes ?, so no byte of it can reach a terminal as a control
// sequence. `utf8` says whether the locale is UTF-8; when it is not, every
// character beyond ASCII becomes ? as well (on an 8-bit terminal, bytes of
// UTF-8 such as 0x9B of "ś" would be control characters).
std::string terminalSafeText(std::string_view text, bool utf8);
// The same for the locale of this process's environment.
std::string terminalSafeText(std::string_view text);
