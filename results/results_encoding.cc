#include "results/results_encoding.h"

#include <fcntl.h>
#include <sys/stat.h>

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

EncodingSniffer sniffResultsFile(int fd, const std::string& fileName) {
  // A device would be read away before its lines are: it shows nothing.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return EncodingSniffer(true);
  std::vector<ByteRange> pieces = piecesToRead(fd, fileName);
  std::vector<EncodingSniffer> each(pieces.size(), EncodingSniffer(true));
  std::size_t counted = readPiecesSideBySide(fd, fileName, CtrlZ::endsFile, pieces, static_cast<int>(pieces.size()),
                                             [&](std::size_t i, TextLines& lines) { sniffLines(lines, each[i]); });
  // A piece whose verdict settled before its end may hide a Ctrl-Z: the
  // later pieces then change nothing anyway.
  EncodingSniffer sniffer(true);
  for (std::size_t i = 0; i < counted; ++i) sniffer.append(each[i]);
  return sniffer;
}

ResultsEncodingDecision decideResultsEncoding(std::optional<TextEncoding> definitionOwn,
                                              const std::string& resultsFileName) {
  EncodingSniffer sniffer(true);
  // A code page 437 questionnaire writes code page 437 whatever the file
  // holds: nothing to look at.
  if (definitionOwn != TextEncoding::cp437) {
    OpenFile file(openByDosName(resultsFileName, O_RDONLY, FileKind::regular));
    if (file.isOpen()) {
      sniffer = sniffResultsFile(file.fd(), resultsFileName);
    }
  }
  return {resultsEncoding(definitionOwn, sniffer), resultsEncodingConflicts(definitionOwn, sniffer)};
}
