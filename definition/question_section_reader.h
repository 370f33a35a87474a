#pragma once

#include <string>

#include "definition/definition_fault.h"
#include "definition/questionnaire.h"
#include "platform/text_lines.h"

// Second pass over the definition file `fileName`: every question section
// into the question, option and follow-on tables of `questionnaire`
// (nextQuestionIndex and nextFollowOnIndex start again at 1). Each fault
// goes to `faults` with its line number; when the sink returns, the pass
// goes on as far as it can (see FaultSink). The lines are read in
// questionnaire.encoding, as the first pass decided it. A file that cannot
// be read throws FileFailure.
void readQuestionSections(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults);

// The same pass over lines from any source (the file, or memory for the
// fuzzer).
void readQuestionSections(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults);
