#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_encoding.h"
#include "definition/definition_encoding.h"
#include "platform/text_lines.h"

// The lines of a definition file as both readers take them: cell text,
// decoded from the file's encoding, with a byte-order mark at the start of
// the first line left out.
class DefinitionLines {
 public:
  DefinitionLines(TextLines& lines, const DefinitionEncoding& encoding)
      : lines_(lines), encoding_(encoding.reading()), byteMark_(encoding.byteMark) {}

  // Puts the next line into `line` and returns true; false (with `line`
  // empty) when no line is left. A failed read throws FileFailure.
  bool next(std::string& line);
  // True when no line is left.
  bool atEnd() { return lines_.atEnd(); }
  // The physical line number of the line last read (1-based).
  long lineNumber() const { return lines_.lineNumber(); }
  // Bytes cut from the end of the line last read (see TextLines::bytesCut).
  std::size_t bytesCut() const { return lines_.bytesCut(); }
  // The line last read as the file holds it, before decoding.
  std::string_view bytes() const { return raw_; }
  // The characters of the line last read that the screens show as `?`,
  // with their columns in the decoded line (see charactersNotShown).
  std::vector<UnshownCharacter> charactersNotShown() const;

 private:
  TextLines& lines_;
  TextEncoding encoding_;
  bool byteMark_;
  std::string raw_;
};
