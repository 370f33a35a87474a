#pragma once

#include <optional>
#include <string>

#include "console/encoding_sniffer.h"
#include "console/text_encoding.h"
#include "platform/text_lines.h"

// The encoding of a definition file, decided once from all of its bytes
// (up to a Ctrl-Z, which ends it) before any line is read.
struct DefinitionEncoding {
  // UTF-8 for a byte-order mark or for valid UTF-8 holding a byte above
  // 127; code page 437 for other bytes above 127; none for plain ASCII,
  // which then leaves the choice to the results file.
  std::optional<TextEncoding> own;
  // The first line starts with a UTF-8 byte-order mark, which the readers
  // leave out.
  bool byteMark = false;

  // The encoding its lines are read in: plain ASCII reads as code page 437,
  // exactly as it always has.
  TextEncoding reading() const { return own.value_or(TextEncoding::cp437); }
};

// The decision for a definition file whose bytes `sniffed` has taken
// (created with stopAtCtrlZ).
DefinitionEncoding definitionEncoding(const EncodingSniffer& sniffed);

// Feeds `sniffer` the lines of a text file until it has seen them all or
// its verdict is settled. A failed read throws FileFailure.
void sniffLines(TextLines& lines, EncodingSniffer& sniffer);

// The decision for the definition file `fileName`, read once to its end
// (or its Ctrl-Z). A file that cannot be read throws FileFailure.
DefinitionEncoding decideDefinitionEncoding(const std::string& fileName);
