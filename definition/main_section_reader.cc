/*
 * Takes the settings of the whole questionnaire from the file in one pass, wherever their lines
 * stand. The file overload settles the encoding and hands its lines to the second, which does the
 * reading. A later line overwrites an earlier one, so title and separator are judged after the
 * last line.
 */
#include "definition/main_section_reader.h"

#include <string>
#include <string_view>

#include "console/text_encoding.h"
#include "definition/definition_lines.h"
#include "definition/line_fields.h"
#include "definition/results_separator.h"

void readMainSection(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults) {
  questionnaire.encoding = decideDefinitionEncoding(fileName);
  TextFile file(fileName, CtrlZ::endsFile, FileKind::regular);
  readMainSection(questionnaire, fileName, file.lines(), faults);
}

void readMainSection(Questionnaire& q, std::string_view fileName, TextLines& fileLines, FaultSink& faults) {
  // Title, subtitle and end text are not cleared here, so values already in the questionnaire stay
  // unless a line replaces them.
  q.separator = ",";
  q.bracketLineCount = 0;
  bool titleSeen = false;
  long separatorLine = 0;  // the line the separator is taken from

  DefinitionLines lines(fileLines, q.encoding);
  std::string line;
  while (lines.next(line)) {
    // This pass reads every line of the file, so it is the one to report
    // a line that was cut.
    if (lines.bytesCut() > 0) {
      faults.report(DefinitionFault(FaultKind::lineTooLong, lines.lineNumber(), 0));
      // A cut line sets no value and is not counted below, even when it starts with "[".
      continue;
    }
    std::string keyword = lineKeyword(line);
    if (keyword == "TIT") {
      titleSeen = true;
      q.title = fromColumn(line, 7);
      if (q.title.empty()) q.title = "Marvolen - datafile " + decodeName(fileName);
    } else if (keyword == "SUB") {
      q.subtitle = fromColumn(line, 10);
    } else if (keyword == "SEP") {
      std::string_view separator = columns(line, 11, 1);
      // "Separator=" has ten characters, so column 11 is empty and the comma comes back, even
      // after an earlier ";".
      q.separator = separator.empty() ? "," : std::string(separator);
      separatorLine = lines.lineNumber();
    } else if (keyword == "END") {
      q.endText = fromColumn(line, 5);
    }
    if (!line.empty() && line[0] == '[') ++q.bracketLineCount;
  }
  if (!titleSeen) faults.report(DefinitionFault(FaultKind::noTitle, 0, 0));
  if (separatorClash(q.separator)) {
    DefinitionWarning w(WarningKind::separatorInFields, separatorLine, 0);
    w.text = q.separator;
    faults.warn(w);
  }
}
