#pragma once

#include <string>
#include <string_view>

#include "console/text_encoding.h"

// The layout of a results line: an optional user id field (/N), an
// optional time field (/T), then one field per question, each field
// followed by the separator.
struct ResultsLayout {
  bool withUserId = false;
  bool withTimeStamp = false;
  std::string separator = ",";  // one character, as the file's bytes hold it
  // The encoding of the file's texts: the answers typed.
  TextEncoding encoding = TextEncoding::cp437;

  // The fields before the answers.
  int leadingFields() const { return (withUserId ? 1 : 0) + (withTimeStamp ? 1 : 0); }
};

// The layout for a results file in `encoding`, with the questionnaire's
// separator `separator` (one character of cell text).
inline ResultsLayout resultsLayoutFor(bool withUserId, bool withTimeStamp, std::string_view separator,
                                      TextEncoding encoding) {
  // The questionnaire's own characters are always in the file's encoding.
  return ResultsLayout{withUserId, withTimeStamp, encodeText(separator, encoding).value_or(","), encoding};
}
