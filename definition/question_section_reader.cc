#include "definition/question_section_reader.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/fatal_screen.h"
#include "console/number_text.h"
#include "platform/upper_case.h"
#include "definition/line_fields.h"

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

// NN: the section number as two digits.
std::string twoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

constexpr std::string_view kFatal = "Tovi:  FATAL ERROR";

[[noreturn]] void fatal(Run& run, std::initializer_list<std::string> lines) {
  showFatalScreen(run.console(), kFatal, lines);
}

// The capacity screen; `what` is "questions.", "option statements." or
// "follow on statements.".
[[noreturn]] void showCapacityError(Run& run, std::string_view what) {
  fatal(run, {"You have exceeded the maximum of" + generalNumberText(static_cast<double>(kTableCapacity)) +
                  std::string(what)});
}

// One pass over the lines, section by section.
class SectionReader {
 public:
  SectionReader(Run& run, TextLines& lines) : run_(run), s_(run.settings), lines_(lines) {}

  void readAll() {
    s_.nextQuestionIndex = 1;
    s_.nextFollowOnIndex = 1;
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

 private:
  struct Seen {
    bool type = false;
    bool prompt = false;
    bool lowEnd = false;
    bool highEnd = false;
    bool option = false;
  };

  Question& q() { return run_.question(s_.nextQuestionIndex); }
  std::string nn() { return twoDigits(q().number); }

  void readSection() {
    seen_ = Seen{};
    q().number = static_cast<int>(roundHalfEven(headerValue(line_)));
    if (q().number == 0) showBadHeader();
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
      if (seen_.type) showDuplicate("TYPE=");
      std::string type = upperCase(columns(line_, 6, 3));
      if (type != "OPT" && type != "BAR" && type != "YES") showBadType();
      q().type = type;
      seen_.type = true;
    } else if (keyword == "PRO") {
      if (seen_.prompt) showDuplicate("PROMPT=");
      q().prompt = fromColumn(line_, 8);
      seen_.prompt = true;
    } else if (keyword == "HEL") {
      q().help = fromColumn(line_, 6);
    } else if (keyword == "LO=") {
      if (seen_.lowEnd) showDuplicate("LO=");
      q().firstOption = takeOptionRecord();
      run_.options.at(q().firstOption).text = columns(line_, 4, 80);
      seen_.lowEnd = true;
    } else if (keyword == "HI=") {
      if (seen_.highEnd) showDuplicate("HI=");
      run_.options.at(takeOptionRecord()).text = columns(line_, 4, 80);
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
    run_.options.at(p).text = fromColumn(line_, 5);
    if (++sectionOptions_ > kMaxOptionsPerQuestion) showTooManyOptions();
  }

  void readFollowOnLine() {
    if (!seen_.option) showFollowOnFirst();
    if (!FollowOnList::holds(s_.nextFollowOnIndex)) showCapacityError(run_, "follow on statements.");
    run_.followOns.at(s_.nextFollowOnIndex) = static_cast<int>(roundHalfEven(readNumber(columns(line_, 5, 2))));
    ++pending_;
    ++s_.nextFollowOnIndex;
  }

  // The next free option record; the table is never written past its
  // capacity, the run ends with the capacity screen first.
  int takeOptionRecord() {
    if (!OptionTable::holds(nextOption_)) showCapacityError(run_, "option statements.");
    return nextOption_++;
  }

  void attachPendingFollowOns(int record) {
    if (pending_ == 0) return;
    Option& o = run_.options.at(record);
    o.firstFollowOn = s_.nextFollowOnIndex - pending_;
    o.followOnCount = pending_;
    pending_ = 0;
  }

  void closeSection() {
    Question& question = q();
    question.optionCount = sectionOptions_;
    // Past the table's end there is no record to hold the range; the
    // capacity screen below ends the run in that case anyway.
    if (OptionTable::holds(nextOption_)) attachPendingFollowOns(nextOption_);
    pending_ = 0;
    ++s_.nextQuestionIndex;
    if (s_.nextQuestionIndex > static_cast<int>(kTableCapacity)) showCapacityError(run_, "questions.");
    if (nextOption_ > static_cast<int>(kTableCapacity)) showCapacityError(run_, "option statements.");
    if (s_.nextFollowOnIndex > static_cast<int>(kTableCapacity)) showCapacityError(run_, "follow on statements.");
    std::string number = twoDigits(question.number);
    if (!seen_.prompt) {
      fatal(run_, {"No PROMPT= has been found for question " + number,
                   "The datafile MUST contain a PROMPT= line for each question."});
    }
    if (!seen_.type) {
      fatal(run_, {"No TYPE= has been found for question " + number,
                   "The datafile MUST contain a TYPE= line for each question."});
    }
    if (question.isType("OPT") && !seen_.option) {
      fatal(run_, {"No OPT= has been found for question " + number,
                   "The datafile MUST contain at least one OPT= line", "for each question of TYPE=OPT."});
    }
    if (question.isType("BAR") && !seen_.highEnd) showMissingEnd(number, "HI=");
    if (question.isType("BAR") && !seen_.lowEnd) showMissingEnd(number, "LO=");
  }

  // --- the fatal screens of a section ---

  [[noreturn]] void showBadHeader() {
    fatal(run_, {"A question section must start with a question", "number between 01 and 99, enclosed in [],",
                 "[01].  See detail section " + generalNumberText(s_.nextQuestionIndex),
                 "[] value was found to be: " + std::string(line_.substr(0, 4))});
  }

  [[noreturn]] void showDuplicate(const std::string& keyword) {
    fatal(run_, {"More than one " + keyword + " is specified for question " + nn(),
                 "Only one " + keyword + " line is allowed per question section.",
                 "(Question sections must start with a question number", " in square brackets, e.g. [05])"});
  }

  [[noreturn]] void showBadType() {
    fatal(run_, {"The TYPE= specified for question " + nn() + " is invalid.",
                 "Datafile format MUST be TYPE=xxx where xxx = BAR, OPT or YES"});
  }

  [[noreturn]] void showTooManyOptions() {
    fatal(run_, {"You have exceeded the maximum of 19 options in any one question -", "see question " + nn(),
                 "(This is all that can be displayed with the current screen format.)"});
  }

  // Written at the cursor, without clearing the screen.
  [[noreturn]] void showFollowOnFirst() {
    showFatalScreen(run_.console(), "Tovi:  DATA FILE FORMAT ERROR",
                    {"FOL= before first OPT= in question " + nn(),
                     "A follow-on line must be able to reference a prior options line."},
                    false);
  }

  [[noreturn]] void showMissingEnd(const std::string& number, const std::string& keyword) {
    fatal(run_, {"No " + keyword + " has been found for question " + number,
                 "The datafile MUST contain a " + keyword + " line for each", "question of TYPE=BAR."});
  }

  Run& run_;
  RunSettings& s_;
  TextLines& lines_;
  std::string line_;
  int nextOption_ = 1;  // the next free option record, over the whole file
  int pending_ = 0;     // follow-on lines not yet attached to a record
  int sectionOptions_ = 0;
  Seen seen_;
};

}  // namespace

void readQuestionSections(Run& run) {
  TextFile file(run.settings.definitionFileName, CtrlZ::endsFile);
  readQuestionSections(run, file.lines());
}

void readQuestionSections(Run& run, TextLines& lines) { SectionReader(run, lines).readAll(); }
