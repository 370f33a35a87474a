#include "screens/type_help.h"

void writeTypeHelp(Run& run, std::span<const char* const> lines) {
  Console& console = run.console();
  int row = 5;
  for (const char* line : lines) {
    if (*line != '\0') {
      console.position(row, 1, false);
      console.write(line);
    }
    ++row;
  }
  console.position(row, 1, false);
  console.write(run.question(run.settings.currentQuestionIndex).help.view());
}
