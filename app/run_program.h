#pragma once

#include <string>
#include <vector>

#include "definition/run.h"

// The whole run, from the command line to the last screen. Returns
// normally at the end of an interview or report; a screen that ends the
// run on the spot throws ProgramEnd, a file failure FileFailure.
void runProgram(Run& run, const std::vector<std::string>& arguments);

// Thrown when an interview is asked for without a terminal to hold it.
class NoTerminal : public std::runtime_error {
 public:
  NoTerminal() : std::runtime_error("an interview needs a terminal: standard input and output must be a terminal") {}
};
