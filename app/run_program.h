#pragma once

#include <string>
#include <vector>

#include "app/program.h"

// The whole run on `services`, from the process arguments (without the
// program name) to the last screen: a mode named by a GNU-style first word
// (first_words.h), else the DOS command line, then the analysis report
// (/S) or one interview. Returns normally at the end of an interview or
// report; a screen that ends the run on the spot throws ProgramEnd, a file
// failure FileFailure, an interview without a terminal NoTerminal.
void runProgram(Services services, const std::vector<std::string>& arguments);
