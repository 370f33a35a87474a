#include "definition/definition_lines.h"

#include <string_view>

bool DefinitionLines::next(std::string& line) {
  line.clear();
  if (!lines_.next(raw_)) return false;
  std::string_view bytes = raw_;
  if (lines_.lineNumber() == 1 && byteMark_ && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  line = decodeText(bytes, encoding_);
  return true;
}
