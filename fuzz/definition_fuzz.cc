// Both definition file readers over arbitrary bytes. A fatal screen or the
// no-title warning is a normal end of the run (ProgramEnd); anything else
// that escapes, and every memory fault, is a finding. Read once more with
// every fault collected, they must come through to the end.
//
// The bytes are read in the encoding the program would decide for them,
// and once more as UTF-8 whatever they hold (a byte-order mark makes a file
// UTF-8 however broken the rest is). Either way every text read is cell
// text: one cell a character, so no screen can shift.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/cell_text.h"
#include "console/console.h"
#include "console/encoding_sniffer.h"
#include "console/program_end.h"
#include "tests/support/scripted_terminal.h"
#include "definition/definition_encoding.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "app/check_messages.h"
#include "app/fault_screens.h"
#include "app/route_map.h"
#include "definition/interview_routes.h"

namespace {

// A normal return leaves the tables as the rest of the program trusts
// them: every question of a kind, numbered 1 to 99; an options question's
// options, and a bar question's two end texts, inside the option table;
// every follow-on range inside the entries read.
void checkCellText(std::string_view text) {
  forEachCharacter(text, [](char32_t c) {
    if (!isOneCell(c)) __builtin_trap();
  });
}

void checkGuarantees(const Questionnaire& questionnaire) {
  for (const std::string* text : {&questionnaire.title, &questionnaire.subtitle, &questionnaire.endText})
    checkCellText(*text);
  if (characterCount(questionnaire.separator) != 1) __builtin_trap();
  checkCellText(questionnaire.separator);
  for (long o = 1; o <= static_cast<long>(kTableCapacity); ++o) checkCellText(questionnaire.options.at(o).text.view());
  if (questionnaire.nextQuestionIndex < 1 || questionnaire.nextQuestionIndex > static_cast<int>(kTableCapacity))
    __builtin_trap();
  for (int i = 1; i < questionnaire.nextQuestionIndex; ++i) {
    const Question& q = questionnaire.questions.at(i);
    if (q.kind() == QuestionKind::none) __builtin_trap();
    checkCellText(q.prompt.view());
    checkCellText(q.help.view());
    if (q.number < 1 || q.number > 99) __builtin_trap();
    if (q.kind() == QuestionKind::options &&
        (q.optionCount < 1 || q.optionCount > kMaxOptionsPerQuestion || !OptionTable::holds(q.firstOption) ||
         !OptionTable::holds(q.firstOption + q.optionCount - 1)))
      __builtin_trap();
    if (q.kind() == QuestionKind::bar && (!OptionTable::holds(q.firstOption) || !OptionTable::holds(q.firstOption + 1)))
      __builtin_trap();
  }
  for (long o = 1; o <= static_cast<long>(kTableCapacity); ++o) {
    const Option& option = questionnaire.options.at(o);
    if (option.firstFollowOn == 0 && option.followOnCount == 0) continue;
    if (option.firstFollowOn < 1 || option.followOnCount < 1 ||
        option.firstFollowOn + option.followOnCount > questionnaire.nextFollowOnIndex ||
        !FollowOnList::holds(option.firstFollowOn + option.followOnCount - 1))
      __builtin_trap();
  }
}

void readBoth(std::string_view bytes, const DefinitionEncoding& encoding, bool screenFirst) {
  ScriptedTerminal terminal;
  Console console(terminal);
  Questionnaire questionnaire;
  questionnaire.encoding = encoding;
  FaultScreens faults(console);
  try {
    TextLines main(bytes);
    readMainSection(questionnaire, "FUZZ.DAT", main, faults);
    // In an interview run the title screen stands when the sections are
    // read; in an analysis run the console is still a teletype.
    if (screenFirst) console.clearScreen();
    TextLines sections(bytes);
    readQuestionSections(questionnaire, sections, faults);
  } catch (const ProgramEnd&) {
    return;
  }
  checkGuarantees(questionnaire);
}

// A sink that keeps every fault: both readers go on after each one and
// must return normally, whatever the bytes; so must the author's check of
// what they read (its texts, the routes and the route map).
void collectAll(std::string_view bytes, const DefinitionEncoding& encoding) {
  Questionnaire questionnaire;
  questionnaire.encoding = encoding;
  CollectingFaultSink faults;
  RecordLines where;
  TextLines main(bytes);
  readMainSection(questionnaire, "FUZZ.DAT", main, faults);
  TextLines sections(bytes);
  readQuestionSections(questionnaire, sections, faults, &where);
  long lastLine = static_cast<long>(bytes.size()) + 1;
  for (const DefinitionFault& fault : faults.faults()) {
    if (fault.line < 0 || fault.line > lastLine) __builtin_trap();
    faultText(fault);
  }
  for (const DefinitionWarning& warning : faults.warnings()) {
    if (warning.line < 1 || warning.line > lastLine) __builtin_trap();
    warningText(warning);
  }
  InterviewRoutes routes = interviewRoutes(questionnaire);
  if (routes.longest < routes.shortest) __builtin_trap();
  if (routeMap(questionnaire, routes).size() > kMaxRouteMapLines + 6) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EncodingSniffer sniffer(true);
  sniffer.feed(bytes);
  DefinitionEncoding decided = definitionEncoding(sniffer);
  DefinitionEncoding utf8{TextEncoding::utf8, sniffer.startsWithByteMark()};
  for (const DefinitionEncoding& encoding : {decided, utf8}) {
    readBoth(bytes, encoding, false);
    readBoth(bytes, encoding, true);
    collectAll(bytes, encoding);
    if (decided.reading() == TextEncoding::utf8) break;  // read as UTF-8 already
  }
  return 0;
}
