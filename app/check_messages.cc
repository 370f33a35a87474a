/*
 * Turns the records that the definition readers and the check produce into one-line English
 * messages. faultText and warningText switch on the record's kind and hand the longer wordings to
 * small helpers; the fields that carry meaning depend on that kind. Keywords pass through the
 * keyword table, so a message shows the spelling the format help uses. Nothing here keeps state or
 * prints: the caller adds the file name, the line number and the word "error" or "warning".
 */
#include "app/check_messages.h"

#include <cstdio>

#include "console/number_text.h"
#include "definition/keywords.h"
#include "definition/results_separator.h"
#include "platform/text_lines.h"

namespace {

std::string nn(int number) { return sectionNumberText(number); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The keyword as the format help writes it, from the letters the readers
// take ("PRO") or the keyword the interview's screens name ("PROMPT=").
std::string written(const std::string& keyword) {
  // Three letters are enough for the lookup, so "PROMPT=" and "PRO" both search for "PRO". A
  // keyword that the table does not know comes back unchanged.
  const Keyword* k = keywordOf(keyword.substr(0, 3));
  return k != nullptr ? std::string(k->written) : keyword;
}

// The limits stand in the texts as plain numbers, so a change of table size must be made here too.
std::string tableFullText(const DefinitionFault& fault) {
  switch (fault.table) {
    case FullTable::questions:
      return "question " + nn(fault.question) + " is the 100th question section; a file holds at most 99";
    case FullTable::options:
      return "question " + nn(fault.question) + " takes the file past 99 Opt=, Lo= and Hi= lines, the most it can hold";
    case FullTable::followOns:
      return "question " + nn(fault.question) + " takes the file past 99 Fol= lines, the most it can hold";
  }
  // Reached only by a value outside the cases above. Without a default label, a compiler's switch
  // warnings can point out an enumerator that was added but not worded.
  return "";
}

// The keyword must be one that keywordOf finds, because the result is used without a null test.
// Unlike written(), this passes the whole keyword and has no fallback.
std::string misplacedEqualsText(const DefinitionWarning& w) {
  const Keyword& k = *keywordOf(w.keyword);
  std::string text = std::string(k.written) + " needs its = in column " + std::to_string(k.equalsColumn) + "; ";
  // The consequence differs by keyword: a Lo= or Hi= line is dropped, while the others still count
  // and have their text read from the keyword's usual value column.
  if (k.letters == "LO=" || k.letters == "HI=") return text + "the line is ignored";
  return text + "the line counts as " + std::string(k.written) + " all the same, from column " +
         std::to_string(k.valueColumn);
}

std::string unshownText(const DefinitionWarning& w) {
  // "U+" and at most eight hex digits with the closing null take 11 bytes, so 16 are enough. %04X
  // pads short values: 0xE9 becomes U+00E9.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(w.character));
  std::string where = std::string(code) + " in column " + std::to_string(w.column);
  if (w.count == 1) return "1 character cannot be shown, " + where + "; the screens show ? in its place";
  return std::to_string(w.count) + " characters cannot be shown, the first " + where +
         "; the screens show ? in their place";
}

// The shared ending fits the clashes that spoil results lines whatever the switches. The colon has
// its own ending, since it does harm only together with /T.
std::string separatorText(const DefinitionWarning& w) {
  const std::string spoilt = "; the results lines that hold one cannot be read back into their answers";
  // A text for which no clash is found would be worded as the double quote, so this is meant for
  // separators that do clash.
  switch (separatorClash(w.text).value_or(SeparatorClash::otherQuotes)) {
    case SeparatorClash::otherQuotes:
      return "Separator= is a double quote, which also stands round every \"Other\" text typed" + spoilt;
    case SeparatorClash::digits:
      return "Separator= is the digit " + w.text + ", which answers are written with" + spoilt;
    case SeparatorClash::barPoint:
      return "Separator= is the point that bar answers such as 7.25 hold" + spoilt;
    case SeparatorClash::timeColon:
      return "Separator= is the colon that the time of /T holds (09:41), so with /T no results line can be read "
             "back into its answers";
  }
  return "";
}

// The cycle must hold at least one question, as its front is named again at the end. The first
// number follows a blank and each later one an arrow, in the order given.
std::string loopText(const std::vector<int>& cycle) {
  std::string text = "follow-on loop";
  for (std::size_t i = 0; i < cycle.size(); ++i) text += (i == 0 ? " " : " -> ") + nn(cycle[i]);
  return text + "; the interview passes over " + nn(cycle.front()) + " there, as it is still being asked";
}

}  // namespace

// What f.text holds depends on the kind: the header as found, the value of Type=, or a keyword for
// a duplicate line or a missing bar end. Only the keywords go through written(); the other two are
// quoted as they stand.
std::string faultText(const DefinitionFault& f) {
  const std::string question = "question " + nn(f.question);
  switch (f.kind) {
    case FaultKind::noTitle:
      return "no Title= line; the title screen needs one";
    case FaultKind::badSectionNumber:
      return "section header " + quoted(f.text) + " gives the question number 0; numbers are 01 to 99";
    case FaultKind::duplicateKeyword:
      return question + " has a second " + written(f.text) + " line; only one is allowed (the first is on line " +
             std::to_string(f.earlierLine) + ")";
    case FaultKind::badType:
      return "Type= of " + question + " is " + quoted(f.text) + " (columns 6 to 8); it must be BAR, OPT or YES";
    case FaultKind::tooManyOptions:
      return question + " has more than 19 options; only 19 fit on the screen";
    case FaultKind::followOnBeforeOption:
      return "Fol= before the first Opt= of " + question + "; a follow-on must follow the option it belongs to";
    case FaultKind::tableFull:
      return tableFullText(f);
    case FaultKind::noPrompt:
      return question + " has no Prompt= line";
    case FaultKind::noType:
      return question + " has no Type= line";
    case FaultKind::noOption:
      return question + " is of type OPT but has no Opt= line";
    case FaultKind::noBarEnd:
      return question + " is of type BAR but has no " + written(f.text) + " line";
    case FaultKind::lineTooLong:
      return "this line is longer than " + std::to_string(TextLines::kLineCap) +
             " characters; no line of a definition file needs so many";
  }
  return "";
}

std::string noQuestionText() { return "no question section; at least one, [01] to [99], is needed"; }

// Extends the ordinary fault text with the column to mend. "This line" is the misspelt line, so
// the message must be reported there and not at the fault's own line. The fault's text must be a
// keyword the table knows, as the result is used without a null test.
std::string misspeltBarEndText(const DefinitionFault& noBarEnd) {
  const Keyword& k = *keywordOf(noBarEnd.text);
  return faultText(noBarEnd) + "; this line needs its = in column " + std::to_string(k.equalsColumn);
}

// w.count changes meaning with the kind: the number of unshown characters, the number of sections
// in the file for followOnToNothing, but the section number of the target for followOnNotIgnored.
// Code that fills a warning must follow the same reading.
std::string warningText(const DefinitionWarning& w) {
  const std::string question = "question " + nn(w.question);
  switch (w.kind) {
    case WarningKind::misplacedEquals:
      return misplacedEqualsText(w);
    case WarningKind::indentedKeyword:
      return written(w.keyword) + " must begin in column 1; the line is ignored";
    case WarningKind::notAKeyword:
      return "no keyword begins this line; it is ignored";
    case WarningKind::notASectionHeader:
      return quoted(w.text) + " is no section header (numbers are 01 to 99); it ends " + question +
             ", and the lines up to the next section header are ignored";
    case WarningKind::headerOnLastLine:
      return "a section header on the last line starts no section";
    case WarningKind::textCut:
      return written(w.keyword) + " text is cut at " + std::to_string(w.width) + " characters; " +
             std::to_string(w.lost) + (w.lost == 1 ? " is lost" : " are lost");
    case WarningKind::highEndFirst:
      return "Hi= comes before Lo= in " + question + ", so the bar shows another text as its high end";
    case WarningKind::emptyBarEnd:
      return written(w.keyword) + " text of " + question + " is empty";
    case WarningKind::oneOption:
      return question + " has only one option besides Other";
    case WarningKind::unshownCharacters:
      return unshownText(w);
    case WarningKind::separatorInFields:
      return separatorText(w);
    case WarningKind::followOnToNothing:
      // The target is printed as a plain number, not through nn(), because it is a position
      // counted from the top and not a section number. Target 3 means the third section, even if
      // its header says [07].
      return "follow-on " + std::to_string(w.target) +
             " names no question; follow-ons count the sections from the top, and this file has " +
             std::to_string(w.count);
    case WarningKind::followOnNotIgnored:
      return "follow-on " + std::to_string(w.target) + " leads to question " + nn(w.count) +
             ", which has no IGN line, so it is asked in its own turn as well";
    case WarningKind::neverAsked:
      return question + " is marked IGN, but no question that is asked leads to it: it is never asked";
    case WarningKind::followOnLoop:
      return loopText(w.cycle);
  }
  return "";
}

// The plural is made by adding "s" alone, so `what` must be a word that allows it. Zero takes the
// plural too: "0 errors".
std::string countedText(long long count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}
