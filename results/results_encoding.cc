#include "results/results_encoding.h"

#include <fcntl.h>

#include "definition/definition_encoding.h"
#include "platform/files.h"
#include "platform/text_lines.h"

TextEncoding resultsEncoding(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  if (definitionOwn) return *definitionOwn;
  return ownEncoding(results).value_or(TextEncoding::utf8);
}

bool resultsEncodingConflicts(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  return definitionOwn == TextEncoding::utf8 && ownEncoding(results) == TextEncoding::cp437;
}

ResultsEncodingDecision decideResultsEncoding(std::optional<TextEncoding> definitionOwn,
                                              const std::string& resultsFileName) {
  EncodingSniffer sniffer(true);
  // A code page 437 questionnaire writes code page 437 whatever the file
  // holds: nothing to look at.
  if (definitionOwn != TextEncoding::cp437) {
    OpenFile file(openByDosName(resultsFileName, O_RDONLY, FileKind::regular));
    if (file.isOpen()) {
      TextLines lines(file.fd(), resultsFileName, CtrlZ::endsFile);
      sniffLines(lines, sniffer);
    }
  }
  return {resultsEncoding(definitionOwn, sniffer), resultsEncodingConflicts(definitionOwn, sniffer)};
}
