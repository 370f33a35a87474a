#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

// The first words a Linux user tries first. Each writes plain lines at the
// cursor and returns (exit status 0), whatever follows it.

// --help and -h: the usage screen, then one line that points to the manual
// page.
void runHelpMode(Program& program, std::string_view value, const std::vector<std::string>& rest);

// --version: the one line "tovi VERSION".
void runVersionMode(Program& program, std::string_view value, const std::vector<std::string>& rest);
