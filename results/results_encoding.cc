#include "results/results_encoding.h"

#include <sys/stat.h>

#include <vector>

#include "definition/definition_encoding.h"
#include "platform/file_pieces.h"
#include "platform/text_lines.h"

TextEncoding resultsEncoding(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  if (definitionOwn) return *definitionOwn;
  return ownEncoding(results).value_or(TextEncoding::utf8);
}

bool resultsEncodingConflicts(std::optional<TextEncoding> definitionOwn, const EncodingSniffer& results) {
  return definitionOwn == TextEncoding::utf8 && ownEncoding(results) == TextEncoding::cp437;
}

namespace {

// Only a regular file is read: a device or a pipe would be consumed.
bool worthSniffing(int fd) {
  struct stat status {};
  return fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

ResultsEncodingDecision decideResultsEncoding(std::optional<TextEncoding> definitionOwn, ResultsUse use, int fd,
                                              const std::string& fileName) {
  bool dependsOnFile = !definitionOwn || (use == ResultsUse::appending && definitionOwn == TextEncoding::utf8);
  EncodingSniffer sniffer(true);
  if (dependsOnFile && worthSniffing(fd)) {
    // In pieces side by side, as the analysis reads the file after.
    std::vector<ByteRange> pieces = piecesToRead(fd, fileName);
    std::vector<EncodingSniffer> each(pieces.size(), EncodingSniffer(true));
    std::size_t counted = readPiecesSideBySide(fd, fileName, CtrlZ::endsFile, pieces, static_cast<int>(pieces.size()),
                                               [&](std::size_t i, TextLines& lines) { sniffLines(lines, each[i]); });
    // A piece whose verdict settled before its end may hide a Ctrl-Z:
    // the later pieces then change nothing anyway.
    for (std::size_t i = 0; i < counted; ++i) sniffer.append(each[i]);
  }
  return {resultsEncoding(definitionOwn, sniffer),
          use == ResultsUse::appending && resultsEncodingConflicts(definitionOwn, sniffer)};
}
