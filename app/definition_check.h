#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

// tovi --check [--strict] [--routes] FILE: the author's check of a
// definition file. `rest` holds the words after --check: the options, in
// any order, then the file, found as any definition file is; "--" ends
// the options.
//
// Reads the file with the interview's own readers, collecting every fault
// and warning instead of ending on the first, and writes to the console
// (plain lines, standard output), in line order: "FILE:LINE: error: TEXT"
// for each fault that would stop an interview, "FILE:LINE: warning: TEXT"
// for what an interview accepts but its author almost surely did not
// mean, "FILE: error: TEXT" for a fault of the whole file, FILE as typed;
// then "N errors, M warnings"; then, with --routes, the route map
// (route_map.h). Nothing is created or written.
//
// Returns when the file has no error (and, with --strict, no warning);
// otherwise throws ProgramEnd with status 2. A wrong command line throws
// CommandLineError; a file that cannot be read, FileFailure.
void runCheckMode(Program& program, std::string_view value, const std::vector<std::string>& rest);
