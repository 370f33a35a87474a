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

// What the lines of the open results file `fd` show of their encoding, up
// to a Ctrl-Z: the file is read in pieces side by side, each until its
// verdict settles. A device shows nothing (it is not read). A failed read
// throws FileFailure naming `fileName`.
EncodingSniffer sniffResultsFile(int fd, const std::string& fileName);

// What the results file `resultsFileName` holds now, for both questions
// above: its bytes are read only when the answer depends on them. A file
// that is missing, or no regular file (a device such as /dev/null), shows
// nothing. A failed read throws FileFailure.
struct ResultsEncodingDecision {
  TextEncoding encoding = TextEncoding::utf8;
  bool conflicts = false;
};
ResultsEncodingDecision decideResultsEncoding(std::optional<TextEncoding> definitionOwn,
                                              const std::string& resultsFileName);
