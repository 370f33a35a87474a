#pragma once

#include <string>
#include <utility>
#include <vector>

// What a definition reader found wrong with the file.
enum class FaultKind {
  noTitle,               // the main section has no Title= line
  badSectionNumber,      // a "[" header whose number rounds to 0
  duplicateKeyword,      // a second TYPE=, PROMPT=, LO= or HI= in one section
  badType,               // TYPE= names none of BAR, OPT, YES
  tooManyOptions,        // a section with a twentieth option line
  followOnBeforeOption,  // a FOL= line before the section's first OPT=
  tableFull,             // a table of the questionnaire is full
  noPrompt,              // a section closed without PROMPT=
  noType,                // a section closed without TYPE=
  noOption,              // an OPT section closed without OPT=
  noBarEnd,              // a BAR section closed without LO= or HI=
  lineTooLong,           // a line longer than any line of a definition file can be (TextLines::kLineCap)
};

// The table a tableFull fault names.
enum class FullTable { questions, options, followOns };

// One fault, with what its message needs.
struct DefinitionFault {
  DefinitionFault() = default;
  DefinitionFault(FaultKind k, long l, int q, std::string t = {}) : kind(k), line(l), question(q), text(std::move(t)) {}

  FaultKind kind = FaultKind::noTitle;
  // The physical line of the file it concerns, counted from 1 as the line
  // reader counts them (a CR, a CR LF or an LF ends a line); for a fault
  // of the whole section (tooManyOptions, tableFull and those found when a
  // section closes) its "[" header line; 0 for the file as a whole
  // (noTitle).
  long line = 0;
  int question = 0;      // the section's question number, as its header gives it
  int sectionIndex = 0;  // the position the section takes among the sections (badSectionNumber)
  // duplicateKeyword, noBarEnd: the keyword ("TYPE=", "PROMPT=", "LO=", "HI=");
  // badSectionNumber: the header's first four characters; badType: the
  // type columns as written.
  std::string text;
  FullTable table = FullTable::questions;  // tableFull
  long earlierLine = 0;                    // duplicateKeyword: the line of the first one
};

// What an interview accepts in a definition file but its author almost
// surely did not mean.
enum class WarningKind {
  misplacedEquals,    // a keyword line without its "=" in the keyword's column
  indentedKeyword,    // a keyword that does not begin in column 1: the line is ignored
  notAKeyword,        // a line inside a section that begins with no keyword: ignored
  notASectionHeader,  // a "[" line that ends a section but starts none
  headerOnLastLine,   // a section header as the file's last line: it starts no section
  textCut,            // a text longer than its field
  highEndFirst,       // a bar question's HI= before its LO=
  emptyBarEnd,        // a bar question's LO= or HI= without text
  oneOption,          // an options question with a single option
  unshownCharacters,  // a text with characters the screens show as "?"
  separatorInFields,  // a Separator= character that the results fields hold too (separatorClash)
  // Found by the author's check from the routes of the interview, not by
  // a reader:
  followOnToNothing,  // a follow-on number that names no question
  followOnNotIgnored, // a follow-on to a question not marked IGN: asked twice
  neverAsked,         // a question marked IGN that no route reaches
  followOnLoop,       // a follow-on back to a question still being asked
};

struct DefinitionWarning {
  DefinitionWarning() = default;
  DefinitionWarning(WarningKind k, long l, int q, std::string kw = {})
      : kind(k), line(l), question(q), keyword(std::move(kw)) {}

  WarningKind kind = WarningKind::notAKeyword;
  long line = 0;         // as for DefinitionFault
  int question = 0;      // the number of the section the line is in
  long sectionLine = 0;  // the header line of that section
  // The keyword's first three characters in capitals, as the readers
  // recognise it ("PRO", "LO="), for misplacedEquals, indentedKeyword,
  // textCut and emptyBarEnd.
  std::string keyword;
  // notASectionHeader: the line's first four characters; separatorInFields:
  // the separator.
  std::string text;
  int width = 0;     // textCut: the field's width
  int lost = 0;      // textCut: the characters cut off
  int target = 0;    // followOnToNothing, followOnNotIgnored: the follow-on number
  // followOnToNothing: the questions in the file; followOnNotIgnored: the
  // number of the question it leads to; unshownCharacters: how many.
  int count = 0;
  std::vector<int> cycle;  // followOnLoop: the section numbers round the loop
  // unshownCharacters: the first such character and its column (count
  // holds how many there are).
  char32_t character = 0;
  int column = 0;
};

// Where the readers report their faults and warnings. A sink may end the
// run where it is told of a fault (the interview's sink draws the fault's
// screen and throws); when it returns, the reader goes on with the rest of
// the file: the faulty line is left out, and past a full table nothing
// more is stored, but every line is still read and checked. Warnings never
// stop a reader; a sink that does not override warn() passes them over.
class FaultSink {
 public:
  virtual ~FaultSink() = default;
  virtual void report(const DefinitionFault& fault) = 0;
  virtual void warn(const DefinitionWarning&) {}
};

// A sink that keeps every fault and every warning, each in the order
// found, for a check of the whole file.
class CollectingFaultSink : public FaultSink {
 public:
  void report(const DefinitionFault& fault) override { faults_.push_back(fault); }
  void warn(const DefinitionWarning& warning) override { warnings_.push_back(warning); }
  const std::vector<DefinitionFault>& faults() const { return faults_; }
  const std::vector<DefinitionWarning>& warnings() const { return warnings_; }

 private:
  std::vector<DefinitionFault> faults_;
  std::vector<DefinitionWarning> warnings_;
};
