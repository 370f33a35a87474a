/*
 * Turns a definition fault into the words of its fatal screen and ends the run with
 * kExitWrongInput. report() picks the rows by the fault's kind and fills in what that kind
 * carries: the question number, a keyword, the section's index, the table or the line. The last
 * argument false, given for three kinds, leaves the screen uncleared.
 */
#include "app/fault_screens.h"

#include <string>

#include "console/fatal_screen.h"
#include "console/program_end.h"
#include "console/number_text.h"
#include "definition/questionnaire.h"
#include "platform/text_lines.h"

namespace {

constexpr std::string_view kFatal = "Tovi:  FATAL ERROR";

// The words that end the tableFull row, full stop included. A new FullTable value needs a case
// here, or that row would stop after the number.
const char* tableText(FullTable table) {
  switch (table) {
    case FullTable::questions: return "questions.";
    case FullTable::options: return "option statements.";
    case FullTable::followOns: return "follow on statements.";
  }
  return "";
}

}  // namespace

void FaultScreens::report(const DefinitionFault& fault) {
  Console& console = console_;
  // Worked out for every fault, though noTitle, badSectionNumber, tableFull and lineTooLong do not
  // show it.
  const std::string nn = sectionNumberText(fault.question);
  const std::string& keyword = fault.text;
  // No case has a break, because showFatalScreen does not return; if it did, the screens of the
  // following cases would come up in turn.
  switch (fault.kind) {
    case FaultKind::noTitle:
      // Before any screen the console is still a teletype: plain lines.
      showFatalScreen(console, kExitWrongInput, "Tovi:  WARNING",
                      {"No Title text has been found in the data file.",
                       "Note you can optionally add a sub-title and", "end-text as well."},
                      false);
    // The bad value cannot name the section, so the rows give the section's index and show the
    // value itself as it was found.
    case FaultKind::badSectionNumber:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"A question section must start with a question", "number between 01 and 99, enclosed in [],",
                       "[01].  See detail section " + generalNumberText(fault.sectionIndex),
                       "[] value was found to be: " + fault.text});
    // fault.text is the repeated keyword and goes into two rows: with TYPE= they begin "More than
    // one TYPE= is specified" and "Only one TYPE= line is allowed".
    case FaultKind::duplicateKeyword:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"More than one " + keyword + " is specified for question " + nn,
                       "Only one " + keyword + " line is allowed per question section.",
                       "(Question sections must start with a question number", " in square brackets, e.g. [05])"});
    case FaultKind::badType:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"The TYPE= specified for question " + nn + " is invalid.",
                       "Datafile format MUST be TYPE=xxx where xxx = BAR, OPT or YES"});
    // The 19 is part of the text, unlike the limits shown for tableFull and lineTooLong, so a
    // change of the limit must be made here too.
    case FaultKind::tooManyOptions:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"You have exceeded the maximum of 19 options in any one question -", "see question " + nn,
                       "(This is all that can be displayed with the current screen format.)"});
    case FaultKind::followOnBeforeOption:
      // Written at the cursor, without clearing the screen.
      showFatalScreen(console, kExitWrongInput, "Tovi:  DATA FILE FORMAT ERROR",
                      {"FOL= before first OPT= in question " + nn,
                       "A follow-on line must be able to reference a prior options line."},
                      false);
    // One capacity is shown whichever table is full; only the words after it differ.
    case FaultKind::tableFull:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"You have exceeded the maximum of" + generalNumberText(static_cast<double>(kTableCapacity)) +
                       tableText(fault.table)});
    case FaultKind::noPrompt:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"No PROMPT= has been found for question " + nn,
                       "The datafile MUST contain a PROMPT= line for each question."});
    case FaultKind::noType:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"No TYPE= has been found for question " + nn,
                       "The datafile MUST contain a TYPE= line for each question."});
    case FaultKind::noOption:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"No OPT= has been found for question " + nn,
                       "The datafile MUST contain at least one OPT= line", "for each question of TYPE=OPT."});
    // The keyword tells which line is missing, so this one screen serves whichever BAR line the
    // fault names.
    case FaultKind::noBarEnd:
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"No " + keyword + " has been found for question " + nn,
                       "The datafile MUST contain a " + keyword + " line for each", "question of TYPE=BAR."});
    // The limit shown is the line reader's own kLineCap, so the text follows when that changes.
    case FaultKind::lineTooLong:
      // Found by the main section's pass, before any screen: plain lines.
      showFatalScreen(console, kExitWrongInput, kFatal,
                      {"Line " + std::to_string(fault.line) + " of the data file is longer than " +
                           std::to_string(TextLines::kLineCap) + " characters;",
                       "no line of a data file needs so many. Is it the right file?"},
                      false);
  }
  // Keeps the promise not to return even for a value outside the listed kinds: the heading is
  // shown without any rows and the run still ends.
  showFatalScreen(console, kExitWrongInput, kFatal, {});  // every kind has its screen above
}
