/*
 * Composes the rows of the run's three fatal screens and hands them, with the exit status, to
 * showFatalScreen, which ends the run. The two file screens put the name from the settings into
 * capitals first and decode it for the console after that.
 */
#include "app/fatal_screens.h"

#include "console/fatal_screen.h"
#include "console/program_end.h"
#include "console/text_encoding.h"
#include "platform/upper_case.h"

void showDefinitionFileError(Console& console, const Settings& settings) {
  std::string missing = "Program couldn't find data file " + decodeName(upperCase(settings.definitionFileName));
  if (settings.argumentCount == 0) {
    // The run ends inside this call, so the shorter advice below is reached only when an argument
    // was given.
    showFatalScreen(console, kExitFileFailure, "Tovi:  FATAL ERROR",
                    {missing, "With no argument, the default data file TOVI.DAT in the current",
                     "directory is assumed. Either specify the full path - or rename", "your data file."});
  }
  showFatalScreen(console, kExitFileFailure, "Tovi:  FATAL ERROR",
                  {missing, "Try specifying the full path or a different file name."});
}

// An empty name, as /A= gives, leaves its row blank.
void showResultsFileError(Console& console, const Settings& settings) {
  showFatalScreen(console, kExitFileFailure, "Tovi:  FATAL ERROR",
                  {"Program couldn't find or create answer file: ", decodeName(upperCase(settings.resultsFileName)),
                   "With no /A= argument, the default answer file",
                   "RESULTS.DAT in the current directory is assumed.",
                   "Either specify the full path - or rename your", "DATA file."});
}

void showNoQuestionError(Console& console) {
  showFatalScreen(console, kExitWrongInput, "Zorna: FATAL ERROR",
                  {"You need at least ONE detail question section in the data file."});
}
