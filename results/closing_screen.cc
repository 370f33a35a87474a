/*
 * Shows the end of an interview and records its answers in between. The backdrop and the thanks
 * are painted and flushed, the line is appended, and then the screen either asks for a last key or
 * gives way to the refusal.
 */
#include "results/closing_screen.h"

#include "results/results_file.h"
#include "results/user_identity.h"
#include "screens/screen_layout.h"

namespace {

constexpr std::string_view kThanks[] = {
    "Thank you for completing this",
    "Questionnaire. The results are",
    "now being recorded for later",
    "analysis.",
};

// The closing screen without its thanks.
void paintClosingBackdrop(Console& console, const Questionnaire& questionnaire) {
  paintBackdrop(console);
  writeCentredCaps(console, 5, questionnaire.title, questionnaire.encoding.reading());
  writeCentredCaps(console, 6, questionnaire.endText, questionnaire.encoding.reading());
  drawEmblem(console);
}

}  // namespace

void showClosingScreen(Console& console, const Questionnaire& questionnaire, const std::string& resultsFileName,
                       const std::string& line, const std::function<void(off_t lineStart)>& recorded,
                       const AppendCheck& onceOnly, FileCalls& calls) {
  paintClosingBackdrop(console, questionnaire);
  // The four lines of thanks fill rows 18 to 21, which leaves row 23 for the prompt.
  int row = 18;
  for (std::string_view thanks : kThanks) {
    console.position(row++, 40, false);
    console.writeLine(thanks);
  }
  // The thanks stay on view while the line is written.
  console.flush();
  AppendResult result = appendResultsLine(resultsFileName, line, onceOnly, calls);
  if (result.unlocked)
    console.noteAfterwards("warning: " + resultsFileName +
                           ": the file system gives no locks; the line went in without one, and stations sharing "
                           "the file may lose lines");
  if (result.refused) {
    // Painting the backdrop again clears the thanks, which would be untrue for a line that was not
    // added.
    paintClosingBackdrop(console, questionnaire);
    showOnceOnlyRefusal(console);
  }
  // An empty std::function throws when called, so it is tested first.
  if (recorded) recorded(result.lineStart);
  console.position(23, 40, false);
  console.writeLine("Press any key to exit...");
  console.waitKey();
}
