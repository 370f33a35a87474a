/*
 * Looks up a keyword in a fixed table by exact comparison, so letters in lower case find nothing.
 */
#include "definition/keywords.h"

namespace {

// Except for IGN, a value starts one column after the "=": "Prompt=" has it in column 7 and its
// value from 8.
constexpr Keyword kKeywords[] = {
    {"TIT", "Title=", 6, 7, true},   {"SUB", "SubTitle=", 9, 10, true}, {"SEP", "Separator=", 10, 11, true},
    {"END", "End=", 4, 5, true},     {"IGN", "IGN", 0, 0, false},       {"TYP", "Type=", 5, 6, false},
    {"PRO", "Prompt=", 7, 8, false}, {"HEL", "Help=", 5, 6, false},     {"LO=", "Lo=", 3, 4, false},
    {"HI=", "Hi=", 3, 4, false},     {"OPT", "Opt=", 4, 5, false},      {"FOL", "Fol=", 4, 5, false},
};

}  // namespace

const Keyword* keywordOf(std::string_view letters) {
  for (const Keyword& k : kKeywords)
    if (k.letters == letters) return &k;
  return nullptr;
}
