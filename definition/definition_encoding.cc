#include "definition/definition_encoding.h"

DefinitionEncoding definitionEncoding(const EncodingSniffer& sniffed) {
  DefinitionEncoding decided;
  decided.own = ownEncoding(sniffed);
  if (sniffed.startsWithByteMark()) decided.byteMarkLength = 3;
  return decided;
}
