#include "definition/main_section_reader.h"

#include <string>
#include <string_view>

#include "console/program_end.h"
#include "definition/line_fields.h"

namespace {

// Written at the cursor without clearing: before any screen the console is
// still a teletype, so these are plain lines.
[[noreturn]] void showNoTitleWarning(Console& console) {
  console.writeLine("Tovi:  WARNING");
  console.writeLine("       No Title text has been found in the data file.");
  console.writeLine("       Note you can optionally add a sub-title and");
  console.writeLine("       end-text as well.");
  throw ProgramEnd{0};
}

}  // namespace

void readMainSection(Run& run) {
  TextFile file(run.settings.definitionFileName, CtrlZ::endsFile);
  readMainSection(run, file.lines());
}

void readMainSection(Run& run, TextLines& lines) {
  RunSettings& s = run.settings;
  s.separator = ',';
  s.bracketLineCount = 0;
  bool titleSeen = false;

  std::string line;
  while (lines.next(line)) {
    std::string keyword = lineKeyword(line);
    if (keyword == "TIT") {
      titleSeen = true;
      s.title = fromColumn(line, 7);
      if (s.title.empty()) s.title = "Marvolen - datafile " + s.definitionFileName;
    } else if (keyword == "SUB") {
      s.subtitle = fromColumn(line, 10);
    } else if (keyword == "SEP") {
      s.separator = line.size() >= 11 ? line[10] : ',';
    } else if (keyword == "END") {
      s.endText = fromColumn(line, 5);
    }
    if (!line.empty() && line[0] == '[') ++s.bracketLineCount;
  }
  if (!titleSeen) showNoTitleWarning(run.console());
}
