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
  for (int i = 1; i <= questionCount; ++i) {
    line += answers.at(i);
    line += layout.separator;
  }
  line += "\r\n";
  return line;
}

AppendResult appendResultsLine(const std::string& resultsFileName, const std::string& line,
                               const AppendCheck& refuse, FileCalls& calls) {
  return appendTextLine(resultsFileName, line, refuse, calls);
}
