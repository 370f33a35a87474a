#include "definition/main_section_reader.h"

#include <string>
#include <string_view>

#include "definition/line_fields.h"

void readMainSection(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults) {
  TextFile file(fileName, CtrlZ::endsFile, FileKind::regular);
  readMainSection(questionnaire, fileName, file.lines(), faults);
}

void readMainSection(Questionnaire& q, std::string_view fileName, TextLines& lines, FaultSink& faults) {
  q.separator = ',';
  q.bracketLineCount = 0;
  bool titleSeen = false;

  std::string line;
  while (lines.next(line)) {
    // This pass reads every line of the file, so it is the one to report
    // a line that was cut.
    if (lines.bytesCut() > 0) {
      faults.report(DefinitionFault(FaultKind::lineTooLong, lines.lineNumber(), 0));
      continue;
    }
    std::string keyword = lineKeyword(line);
    if (keyword == "TIT") {
      titleSeen = true;
      q.title = fromColumn(line, 7);
      if (q.title.empty()) q.title = "Marvolen - datafile " + std::string(fileName);
    } else if (keyword == "SUB") {
      q.subtitle = fromColumn(line, 10);
    } else if (keyword == "SEP") {
      q.separator = line.size() >= 11 ? line[10] : ',';
    } else if (keyword == "END") {
      q.endText = fromColumn(line, 5);
    }
    if (!line.empty() && line[0] == '[') ++q.bracketLineCount;
  }
  if (!titleSeen) faults.report(DefinitionFault(FaultKind::noTitle, 0, 0));
}
