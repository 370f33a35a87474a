#pragma once

#include <string>

#include "definition/definition_fault.h"
#include "definition/record_lines.h"
#include "definition/questionnaire.h"
#include "platform/text_lines.h"

// Second pass over the definition file `fileName`: every question section
// into the question, option and follow-on tables of `questionnaire`
// (nextQuestionIndex and nextFollowOnIndex start again at 1). Each fault
// and each warning goes to `faults` with its line number; when the sink
// returns, the pass goes on to the end of the file (see FaultSink). The
// lines are read in questionnaire.encoding, as the first pass decided it.
// When `where` is given, it receives the lines the records were read from.
// A file that cannot be read throws FileFailure.
void readQuestionSections(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults,
                          RecordLines* where = nullptr);

// The same pass over lines from any source (the file, or memory for the
// fuzzer).
void readQuestionSections(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults,
                          RecordLines* where = nullptr);
