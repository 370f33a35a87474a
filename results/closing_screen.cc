#include "results/closing_screen.h"

#include "results/results_file.h"
#include "screens/screen_layout.h"

namespace {

constexpr std::string_view kThanks[] = {
    "Thank you for completing this",
    "Questionnaire. The results are",
    "now being recorded for later",
    "analysis.",
};

}  // namespace

void showClosingScreen(Console& console, const Questionnaire& questionnaire, const std::string& resultsFileName,
                       const std::string& line, const std::function<void(off_t lineStart)>& recorded) {
  paintBackdrop(console);
  writeCentredCaps(console, 5, questionnaire.title, questionnaire.encoding.reading());
  writeCentredCaps(console, 6, questionnaire.endText, questionnaire.encoding.reading());
  drawEmblem(console);
  int row = 18;
  for (std::string_view line : kThanks) {
    console.position(row++, 40, false);
    console.writeLine(line);
  }
  // The thanks stay on view while the line is written.
  console.flush();
  off_t lineStart = appendResultsLine(resultsFileName, line);
  if (recorded) recorded(lineStart);
  console.position(23, 40, false);
  console.writeLine("Press any key to exit...");
  console.waitKey();
}
