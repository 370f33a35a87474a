/*
 * Writes a fatal message to the console, then throws ProgramEnd with the status, so control never
 * returns to the caller.
 */
#include "console/fatal_screen.h"

#include "console/program_end.h"

void showFatalScreen(Console& console, int status, std::string_view heading,
                     std::initializer_list<std::string> lines, bool clear) {
  if (clear) console.clearScreen();
  console.writeLine(heading);
  for (const std::string& line : lines) console.writeLine("       " + line);
  throw ProgramEnd{status};
}
