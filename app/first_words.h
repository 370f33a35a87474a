#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"

// The modes this program adds to the DOS command line. Each is entered by
// a GNU-style first word, looked for in the first process argument before
// the DOS command line is read, exactly as typed (never upper-cased); a
// first word that names no mode is left to the DOS command line.
//
// A mode is one row of the table in first_words.cc and a function in a
// file of its own. The function gets the run, the text after the "=" of a
// word that ends in "=" (empty otherwise), and the arguments after the
// first; it returns when the mode is done (exit status 0) or throws
// ProgramEnd with its status.
struct FirstWord {
  // "--check" matches only itself; "--export=" matches every argument
  // that begins with it.
  std::string_view word;
  void (*run)(Program& program, std::string_view value, const std::vector<std::string>& rest);
};

// The table, in the order the words are tried.
const std::vector<FirstWord>& firstWords();

struct FirstWordMatch {
  const FirstWord* mode;
  std::string_view value;  // after the "=", for a word that ends in "="
};

// The row that `arguments[0]` names in `table`; nullopt when there is no
// first argument or it names none.
std::optional<FirstWordMatch> matchFirstWord(const std::vector<FirstWord>& table,
                                             const std::vector<std::string>& arguments);
