#include "definition/definition_encoding.h"


DefinitionEncoding definitionEncoding(const EncodingSniffer& sniffed) {
  DefinitionEncoding decided;
  decided.own = ownEncoding(sniffed);
  decided.byteMark = sniffed.startsWithByteMark();
  return decided;
}

void sniffLines(TextLines& lines, EncodingSniffer& sniffer) {
  std::string line;
  // Line ends are ASCII and never inside a UTF-8 sequence: one stands in
  // for whatever ended each line.
  while (!sniffer.settled() && lines.next(line)) {
    sniffer.feed(line);
    sniffer.feed("\n");
  }
}

DefinitionEncoding decideDefinitionEncoding(const std::string& fileName) {
  TextFile file(fileName, CtrlZ::endsFile, FileKind::regular);
  EncodingSniffer sniffer(true);
  sniffLines(file.lines(), sniffer);
  return definitionEncoding(sniffer);
}
