#pragma once

#include <optional>
#include <string>

#include "console/encoding_sniffer.h"
#include "console/text_encoding.h"

// The encoding of a results file. It follows the definition file's own
// encoding; a plain ASCII definition file has none, and then the results
// file decides: one that holds a byte above 127 keeps the encoding it is
// in, and a new, empty or plain ASCII one is UTF-8.
//
// `definitionOwn`: DefinitionEncoding::own. `results`: what the results
// file's bytes showed (nothing fed for a file that does not exist yet).
TextEncoding resultsEncoding(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results);

// True when the results file already holds lines in an encoding other than
// the one the definition file asks for, so that appending would mix the
// two. Only a results file that cannot be UTF-8 is sure evidence: valid
// UTF-8 may as well be code page 437 text that happens to look like it.
bool resultsEncodingConflicts(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results);

// What a run does with the results file.
enum class ResultsUse { reading, appending };

struct ResultsEncodingDecision {
  TextEncoding encoding = TextEncoding::utf8;
  bool conflicts = false;  // only ever true for appending
};

// Both answers above for the results file open as `fd` (-1: none, as for
// a file that does not exist yet), named `fileName` in a failure. Its
// bytes are read only when the answer depends on them: for a plain ASCII
// questionnaire, and for appending to a UTF-8 one; a code page 437
// questionnaire keeps its encoding whatever the file holds, and a UTF-8
// one reads its file as UTF-8. They are read from the file's start up to
// its Ctrl-Z, as the analysis reads them, in pieces side by side with
// positioned reads: the descriptor's offset stays where it was. What is no
// regular file (a device such as /dev/null, a pipe) shows nothing. A
// failed read throws FileFailure.
ResultsEncodingDecision decideResultsEncoding(std::optional<TextEncoding> definitionOwn, ResultsUse use, int fd,
                                              const std::string& fileName);
