#include "results/results_file.h"

#include <cstdio>
#include <string>

#include "platform/locked_append.h"
#include "results/user_identity.h"

namespace {

std::string timeField(const TimeOfDay& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hours % 100, time.minutes % 100);
  return text;
}

// The whole line, built before the file is touched so the lock is held
// only for the look-up and the one write.
std::string buildLine(Run& run) {
  const RunSettings& settings = run.settings;
  std::string line;
  if (settings.withUserId) {
    queryUserId(run);
    line += settings.userId;
    line += settings.separator;
  }
  if (settings.withTimeStamp) {
    line += timeField(run.platform.clock.now());
    line += settings.separator;
  }
  for (int i = 1; i < settings.nextQuestionIndex; ++i) {
    line += run.answers.at(i);
    line += settings.separator;
  }
  line += "\r\n";
  return line;
}

}  // namespace


void appendResultsLine(Run& run) { appendTextLine(run.settings.resultsFileName, buildLine(run)); }
