#include "results/results_encoding.h"

#include <fcntl.h>

#include <vector>

#include "definition/definition_encoding.h"
#include "platform/file_pieces.h"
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
      // In pieces side by side, as the analysis reads the file after.
      std::vector<ByteRange> pieces = piecesToRead(file.fd(), resultsFileName);
      std::vector<EncodingSniffer> each(pieces.size(), EncodingSniffer(true));
      std::size_t counted = readPiecesSideBySide(file.fd(), resultsFileName, CtrlZ::endsFile, pieces,
                                                 static_cast<int>(pieces.size()),
                                                 [&](std::size_t i, TextLines& lines) { sniffLines(lines, each[i]); });
      // A piece whose verdict settled before its end may hide a Ctrl-Z:
      // the later pieces then change nothing anyway.
      for (std::size_t i = 0; i < counted; ++i) sniffer.append(each[i]);
    }
  }
  return {resultsEncoding(definitionOwn, sniffer), resultsEncodingConflicts(definitionOwn, sniffer)};
}
