#include "results/results_file.h"

#include <cstdio>
#include <string>

#include "platform/locked_append.h"

namespace {

std::string timeField(const TimeOfDay& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hours % 100, time.minutes % 100);
  return text;
}

}  // namespace

std::string buildResultsLine(const ResultsLayout& layout, std::string_view userId, TimeOfDay time,
                             const AnswerList& answers, int questionCount) {
  std::string line;
  if (layout.withUserId) {
    line += userId;
    line += layout.separator;
  }
  if (layout.withTimeStamp) {
    line += timeField(time);
    line += layout.separator;
  }
  for (int i = 1; i <= questionCount; ++i) {
    line += answers.at(i);
    line += layout.separator;
  }
  line += "\r\n";
  return line;
}

void appendResultsLine(const std::string& resultsFileName, const std::string& line) {
  appendTextLine(resultsFileName, line);
}
