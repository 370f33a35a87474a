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
  tooManyOptions,        // a section's twentieth option line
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
  // found when a section closes, its "[" header line; 0 for the file as a
  // whole (noTitle).
  long line = 0;
  int question = 0;      // the section's question number, as its header gives it
  int sectionIndex = 0;  // the position the section takes among the sections (badSectionNumber)
  // duplicateKeyword, noBarEnd: the keyword ("TYPE=", "PROMPT=", "LO=", "HI=");
  // badSectionNumber: the header's first four characters.
  std::string text;
  FullTable table = FullTable::questions;  // tableFull
};

// Where the readers report their faults. A sink may end the run where it
// is told (the interview's sink draws the fault's screen and throws); when
// it returns, the reader goes on with the rest of the file as far as it
// can: the faulty line is left out, and a full table ends the pass.
class FaultSink {
 public:
  virtual ~FaultSink() = default;
  virtual void report(const DefinitionFault& fault) = 0;
};

// A sink that keeps every fault, in the order found, for a check of the
// whole file.
class CollectingFaultSink : public FaultSink {
 public:
  void report(const DefinitionFault& fault) override { faults_.push_back(fault); }
  const std::vector<DefinitionFault>& faults() const { return faults_; }

 private:
  std::vector<DefinitionFault> faults_;
};
