/*
 * Turns one interview into the bytes of its results line, and hands a finished line to the shared
 * append. Building the line touches no file.
 */
#include "results/results_file.h"

#include <string>

std::string buildResultsLine(const ResultsLayout& layout, std::string_view userId, TimeOfDay time,
                             const AnswerList& answers, int questionCount) {
  std::string line;
  if (layout.withUserId) {
    line += userId;
    line += layout.separator;
  }
  if (layout.withTimeStamp) {
    line += timeOfDayText(time);
    line += layout.separator;
  }
  // An empty answer still gets its separator, so the number of fields depends on the layout and
  // questionCount alone, not on how far the interview went.
  for (int i = 1; i <= questionCount; ++i) {
    // What the screens stored, the file's encoding holds: they take no
    // character it lacks.
    line += encodeText(answers.at(i), layout.encoding).value_or("?");
    line += layout.separator;
  }
  line += "\r\n";
  return line;
}

AppendResult appendResultsLine(const std::string& resultsFileName, const std::string& line,
                               const AppendCheck& refuse, FileCalls& calls) {
  return appendTextLine(resultsFileName, line, refuse, calls);
}
