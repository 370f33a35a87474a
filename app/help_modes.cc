/*
 * Writes the help and version lines to the program's console. Help starts with writeUsage's text
 * and adds a line for each mode that takes a data file.
 */
#include "app/help_modes.h"

#include "app/command_line.h"
#include "tovi_version.h"

void runHelpMode(Program& program, std::string_view, const std::vector<std::string>&) {
  writeUsage(program.console());
  // The modes the first words add, each with its own words.
  program.console().writeLine("       tovi --check [--strict] [--routes] datafile");
  // These lines are kept by hand, apart from the firstWords table, so a new mode needs a line here
  // as well as a row there.
  program.console().writeLine("       tovi --station [--idle=minutes] [--quit=word] datafile [switches]");
  program.console().writeLine("       tovi --export=csv [--codes] datafile [/A=answerfile] [/N] [/T]");
  program.console().writeLine("       tovi --report=html datafile [/A=answerfile] [/N] [/T]");
  program.console().lineEnd();
  program.console().writeLine("       The manual page tells the whole story: man tovi");
}

void runVersionMode(Program& program, std::string_view, const std::vector<std::string>&) {
  program.console().writeLine(std::string("tovi ") + kToviVersion);
}
