#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/locked_append.h"
#include "results/results_layout.h"
#include "screens/interview.h"

// The results line of one interview, laid out by `layout`: `userId` (with
// /N; as the file holds it, see queryUserId), the time of day as HH:MM (with /T), then the answers of questions
// 1 to `questionCount`, each field followed by the separator; ended by
// CR LF. Reads nothing else; returns the bytes.
std::string buildResultsLine(const ResultsLayout& layout, std::string_view userId, TimeOfDay time,
                             const AnswerList& answers, int questionCount);

// Appends `line` to the results file `resultsFileName`, shared with other
// stations (appendTextLine): `refuse`, when given, sees the file's text
// before the line under the lock and may keep the line out. Returns once
// the line is on the disk and read back, or refused, saying which, whether
// the file system gave a lock, and the offset where the line starts; a
// failure leaves no byte of the line and throws FileFailure. `calls` are
// the system calls made (tests pass stand-ins).
AppendResult appendResultsLine(const std::string& resultsFileName, const std::string& line,
                               const AppendCheck& refuse = {}, FileCalls& calls = systemFileCalls());
