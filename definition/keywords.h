#pragma once

#include <string_view>

// The keywords of a definition file, as the format help writes them and
// where their "=" and their value stand. The readers recognise a keyword
// by its first three characters in capitals; the author's check uses the
// rest to tell what a misplaced "=" does.
struct Keyword {
  std::string_view letters;  // the first three characters in capitals: "PRO", "LO="
  std::string_view written;  // as the format help writes it: "Prompt="
  int equalsColumn;          // the column of its "="; 0 for IGN, which has none
  int valueColumn;           // where the value starts; 0 for IGN
  bool mainSection;          // read by the main-section pass, wherever it stands
};

// The keyword whose first three characters (in capitals) are `letters`;
// nullptr when there is none.
const Keyword* keywordOf(std::string_view letters);
