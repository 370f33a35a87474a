#include "app/analyst_modes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/check_messages.h"
#include "app/command_line.h"
#include "app/command_line_error.h"
#include "console/program_end.h"
#include "definition/definition_fault.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "platform/clock.h"
#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/terminal_safe_text.h"
#include "results/analyst_export.h"
#include "results/export_questionnaire.h"

namespace {

[[noreturn]] void wrongCommandLine(const std::string& why) {
  throw CommandLineError(why + " (tovi --export=csv [--codes] DATAFILE [/A=answerfile] [/N] [/T], " +
                         "tovi --report=html DATAFILE [/A=answerfile] [/N] [/T])");
}

// A name shown on standard error as typed, but never a control character.
std::string shownName(std::string_view name) { return terminalSafeText(name); }

// Reads both parts of the definition file; every fault is told on
// standard error, and then the run ends with status 2.
void readDefinition(Questionnaire& questionnaire, const std::string& fileName) {
  CollectingFaultSink faults;
  readMainSection(questionnaire, fileName, faults);
  readQuestionSections(questionnaire, fileName, faults);
  if (faults.faults().empty()) return;
  // As the author's check writes them.
  for (const DefinitionFault& fault : faults.faults()) {
    std::string where = fault.line > 0 ? ":" + std::to_string(fault.line) : "";
    std::fprintf(stderr, "%s%s: error: %s\n", shownName(fileName).c_str(), where.c_str(), faultText(fault).c_str());
  }
  std::fprintf(stderr, "tovi: nothing exported: the definition file has errors (tovi --check names them all)\n");
  throw ProgramEnd{kExitWrongInput};
}

// Writes all of `bytes` to standard output.
void writeOut(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throwFileFailure("standard output", "write to", n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void runAnalystExport(Program& program, AnalystExport kind, std::vector<std::string> arguments) {
  std::vector<std::string> words = commandWords(arguments, kArgumentLimit);
  if (words.empty()) wrongCommandLine("name the definition file");
  program.settings = readSwitches(words);
  const Settings& settings = program.settings;
  readDefinition(program.questionnaire, settings.definitionFileName);
  // The typed texts are in the definition file's own encoding; for a plain
  // ASCII one the results file shows its own.
  std::optional<TextEncoding> own = program.questionnaire.encoding.own;
  program.resultsEncoding = own.value_or(TextEncoding::cp437);
  ExportQuestionnaire form = exportQuestionnaire(program.questionnaire, program.resultsLayout());
  ExportRun run = writeAnalystExport(kind, settings.resultsFileName, form, own, localDateText(), writeOut);
  if (!run.opened) throwFileFailure(settings.resultsFileName, "open", run.error);
  std::fputs(run.told.c_str(), stderr);
}

}  // namespace

void runExportMode(Program& program, std::string_view value, const std::vector<std::string>& rest) {
  if (value != "csv") wrongCommandLine("--export= takes csv");
  bool codes = !rest.empty() && rest.front() == "--codes";
  runAnalystExport(program, codes ? AnalystExport::csvCodes : AnalystExport::csvTexts,
                   std::vector<std::string>(rest.begin() + (codes ? 1 : 0), rest.end()));
}

void runReportMode(Program& program, std::string_view value, const std::vector<std::string>& rest) {
  if (value != "html") wrongCommandLine("--report= takes html");
  runAnalystExport(program, AnalystExport::html, rest);
}
