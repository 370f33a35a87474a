#pragma once

#include <string>
#include <string_view>

#include "definition/definition_fault.h"
#include "definition/questionnaire.h"
#include "platform/text_lines.h"

// First pass over the definition file `fileName`: title, subtitle, closing
// text and separator into `questionnaire`, and the count of "[" lines. A
// file without a title line reports noTitle to `faults` once the pass is
// done. A title line without text takes "Marvolen - datafile FILENAME".
// The pass first decides the file's encoding (questionnaire.encoding),
// which the second pass takes over. A line longer than TextLines::kLineCap
// reports lineTooLong (the pass reads every line, so the question pass
// need not) and is left out. A separator that the results fields hold
// too (separatorClash) is warned of (separatorInFields) at the line it is
// taken from, the last Separator= line. A file that cannot be read throws
// FileFailure.
void readMainSection(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults);

// The same pass over lines from any source (the file, or memory for the
// fuzzer), read in questionnaire.encoding as it stands; `fileName` only
// names the file in the default title.
void readMainSection(Questionnaire& questionnaire, std::string_view fileName, TextLines& lines,
                     FaultSink& faults);
