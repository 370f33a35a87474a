/*
 * Holds the table of modes and finds the row that the first argument names, together with the
 * value after its "=". The match points into the table and views the argument's text, so both must
 * outlive it.
 */
#include "app/first_words.h"

#include "app/analyst_modes.h"
#include "app/definition_check.h"
#include "app/help_modes.h"
#include "app/station.h"

const std::vector<FirstWord>& firstWords() {
  // One row per mode: {"--word", runWordMode}, the function declared in the
  // mode's own header.
  static const std::vector<FirstWord> table = {
      {"--help", runHelpMode},
      {"-h", runHelpMode},
      {"--version", runVersionMode},
      {"--station", runStationMode},
      {"--check", runCheckMode},
      {"--export=", runExportMode},
      {"--report=", runReportMode},
  };
  return table;
}

std::optional<FirstWordMatch> matchFirstWord(const std::vector<FirstWord>& table,
                                             const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  std::string_view first = arguments.front();
  for (const FirstWord& row : table) {
    // The empty check comes first because back() on an empty word is undefined. With the row
    // "--export=", the argument "--export=out.csv" gives the value "out.csv".
    bool takesValue = !row.word.empty() && row.word.back() == '=';
    if (takesValue ? first.starts_with(row.word) : first == row.word)
      return FirstWordMatch{&row, takesValue ? first.substr(row.word.size()) : std::string_view()};
  }
  return std::nullopt;
}
