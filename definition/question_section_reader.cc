#include "definition/question_section_reader.h"

#include <string>
#include <string_view>

#include "console/number_text.h"
#include "definition/line_fields.h"
#include "platform/upper_case.h"

// The follow-on lines after an option line belong to that option, but they
// are recorded in the option record that follows it (the options question
// looks there): when the section's next option line is read, or, after the
// section's last option, in the next free record when the section closes.
// Until then they are "pending". Storing a text later never clears a range.

namespace {

// The value of a header's second and third characters (fewer when the line
// is shorter); the line is a section header when it begins with "[" and the
// value is above 0.
double headerValue(std::string_view line) { return readNumber(columns(line, 2, 2)); }

bool startsWithBracket(std::string_view line) { return !line.empty() && line[0] == '['; }

bool isSectionHeader(std::string_view line) { return startsWithBracket(line) && headerValue(line) > 0; }

// Thrown inside the pass once a full table has been reported: nothing
// more can be stored.
struct PassEnded {};

// One pass over the lines, section by section.
class SectionReader {
 public:
  SectionReader(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults)
      : q_(questionnaire), lines_(lines), faults_(faults) {}

  void readAll() {
    q_.nextQuestionIndex = 1;
    q_.nextFollowOnIndex = 1;
    try {
      readSections();
    } catch (const PassEnded&) {
    }
  }

 private:
  void readSections() {
    if (!lines_.next(line_)) return;
    // The last line of the file is never taken as a header: a section needs
    // a line after its header. (So a file of one line has no section.)
    while (!lines_.atEnd()) {
      if (isSectionHeader(line_)) {
        readSection();  // leaves line_ at the "[" line that ended it, or the last line
      } else {
        lines_.next(line_);
      }
    }
  }

  struct Seen {
    bool type = false;
    bool prompt = false;
    bool lowEnd = false;
    bool highEnd = false;
    bool option = false;
  };

  Question& q() { return q_.question(q_.nextQuestionIndex); }

  // A fault of the line just read.
  DefinitionFault fault(FaultKind kind) {
    return DefinitionFault(kind, lines_.lineNumber(), q().number);
  }
  void report(const DefinitionFault& fault) { faults_.report(fault); }
  void reportDuplicate(const char* keyword) {
    DefinitionFault f = fault(FaultKind::duplicateKeyword);
    f.text = keyword;
    report(f);
  }
  // A full question table leaves no record to name: the fault names none.
  [[noreturn]] void reportFull(FullTable table) {
    DefinitionFault f(FaultKind::tableFull, lines_.lineNumber(), 0);
    f.table = table;
    report(f);
    throw PassEnded{};
  }

  void readSection() {
    seen_ = Seen{};
    headerLine_ = lines_.lineNumber();
    q().number = static_cast<int>(roundHalfEven(headerValue(line_)));
    if (q().number == 0) {
      DefinitionFault f = fault(FaultKind::badSectionNumber);
      f.sectionIndex = q_.nextQuestionIndex;
      f.text = line_.substr(0, 4);
      report(f);
    }
    sectionOptions_ = 0;
    q().skipInSequence = 0;
    do {
      lines_.next(line_);
      readSectionLine();
    } while (!startsWithBracket(line_) && !lines_.atEnd());
    closeSection();
  }

  void readSectionLine() {
    std::string keyword = lineKeyword(line_);
    if (keyword == "IGN") {
      q().skipInSequence = 1;
    } else if (keyword == "TYP") {
      if (seen_.type) return reportDuplicate("TYPE=");
      seen_.type = true;
      std::string type = upperCase(columns(line_, 6, 3));
      if (Question::questionKind(type) == QuestionKind::none) return report(fault(FaultKind::badType));
      q().type = type;
    } else if (keyword == "PRO") {
      if (seen_.prompt) return reportDuplicate("PROMPT=");
      q().prompt = fromColumn(line_, 8);
      seen_.prompt = true;
    } else if (keyword == "HEL") {
      q().help = fromColumn(line_, 6);
    } else if (keyword == "LO=") {
      if (seen_.lowEnd) return reportDuplicate("LO=");
      q().firstOption = takeOptionRecord();
      q_.options.at(q().firstOption).text = columns(line_, 4, 80);
      seen_.lowEnd = true;
    } else if (keyword == "HI=") {
      if (seen_.highEnd) return reportDuplicate("HI=");
      q_.options.at(takeOptionRecord()).text = columns(line_, 4, 80);
      sectionOptions_ = 2;
      seen_.highEnd = true;
    } else if (keyword == "OPT") {
      readOptionLine();
    } else if (keyword == "FOL") {
      readFollowOnLine();
    }
  }

  void readOptionLine() {
    int p = takeOptionRecord();
    if (!seen_.option) {
      q().firstOption = p;
      seen_.option = true;
    } else {
      attachPendingFollowOns(p);
    }
    q_.options.at(p).text = fromColumn(line_, 5);
    if (++sectionOptions_ > kMaxOptionsPerQuestion) report(fault(FaultKind::tooManyOptions));
  }

  void readFollowOnLine() {
    if (!seen_.option) return report(fault(FaultKind::followOnBeforeOption));
    if (!FollowOnList::holds(q_.nextFollowOnIndex)) reportFull(FullTable::followOns);
    q_.followOns.at(q_.nextFollowOnIndex) = static_cast<int>(roundHalfEven(readNumber(columns(line_, 5, 2))));
    ++pending_;
    ++q_.nextFollowOnIndex;
  }

  // The next free option record; the table is never written past its
  // capacity: a full table is reported (and ends the pass) first.
  int takeOptionRecord() {
    if (!OptionTable::holds(nextOption_)) reportFull(FullTable::options);
    return nextOption_++;
  }

  void attachPendingFollowOns(int record) {
    if (pending_ == 0) return;
    Option& o = q_.options.at(record);
    o.firstFollowOn = q_.nextFollowOnIndex - pending_;
    o.followOnCount = pending_;
    pending_ = 0;
  }

  void closeSection() {
    Question& question = q();
    question.optionCount = sectionOptions_;
    // Past the table's end there is no record to hold the range; the
    // full table is reported below in that case anyway.
    if (OptionTable::holds(nextOption_)) attachPendingFollowOns(nextOption_);
    pending_ = 0;
    ++q_.nextQuestionIndex;
    if (q_.nextQuestionIndex > static_cast<int>(kTableCapacity)) reportFull(FullTable::questions);
    if (nextOption_ > static_cast<int>(kTableCapacity)) reportFull(FullTable::options);
    if (q_.nextFollowOnIndex > static_cast<int>(kTableCapacity)) reportFull(FullTable::followOns);
    // Faults of the whole section point at its header line.
    auto sectionFault = [&](FaultKind kind, const char* keyword = "") {
      report(DefinitionFault(kind, headerLine_, question.number, keyword));
    };
    if (!seen_.prompt) sectionFault(FaultKind::noPrompt);
    if (!seen_.type) sectionFault(FaultKind::noType);
    if (question.isType("OPT") && !seen_.option) sectionFault(FaultKind::noOption);
    if (question.isType("BAR") && !seen_.highEnd) sectionFault(FaultKind::noBarEnd, "HI=");
    if (question.isType("BAR") && !seen_.lowEnd) sectionFault(FaultKind::noBarEnd, "LO=");
  }

  Questionnaire& q_;
  TextLines& lines_;
  FaultSink& faults_;
  long headerLine_ = 0;
  std::string line_;
  int nextOption_ = 1;  // the next free option record, over the whole file
  int pending_ = 0;     // follow-on lines not yet attached to a record
  int sectionOptions_ = 0;
  Seen seen_;
};

}  // namespace

void readQuestionSections(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults) {
  TextFile file(fileName, CtrlZ::endsFile, FileKind::regular);
  readQuestionSections(questionnaire, file.lines(), faults);
}

void readQuestionSections(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults) {
  SectionReader(questionnaire, lines, faults).readAll();
}
