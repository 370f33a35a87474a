/*
 * Hands out a definition file line by line as cell text, keeping the raw bytes so that the
 * characters not shown can be worked out from the same line.
 */
#include "definition/definition_lines.h"

#include <string_view>

namespace {

std::string_view withoutByteMark(std::string_view bytes, long lineNumber, bool byteMark) {
  // Later lines keep these three bytes as text.
  if (lineNumber == 1 && byteMark && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

}  // namespace

bool DefinitionLines::next(std::string& line) {
  line.clear();
  if (!lines_.next(raw_)) return false;
  line = decodeText(withoutByteMark(raw_, lines_.lineNumber(), byteMark_), encoding_);
  return true;
}

std::vector<UnshownCharacter> DefinitionLines::charactersNotShown() const {
  return ::charactersNotShown(withoutByteMark(raw_, lines_.lineNumber(), byteMark_), encoding_);
}
