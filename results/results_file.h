#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "results/results_layout.h"
#include "screens/interview.h"

// The results line of one interview, laid out by `layout`: `userId` (with
// /N), the time of day as HH:MM (with /T), then the answers of questions
// 1 to `questionCount`, each field followed by the separator; ended by
// CR LF. Reads nothing else; returns the bytes.
std::string buildResultsLine(const ResultsLayout& layout, std::string_view userId, TimeOfDay time,
                             const AnswerList& answers, int questionCount);

// Appends `line` to the results file `resultsFileName` under the shared
// lock (appendTextLine). Returns once it is on the disk, with the offset
// where the line starts; a failure leaves the file as it was and throws
// FileFailure.
off_t appendResultsLine(const std::string& resultsFileName, const std::string& line);
