#include "definition/question_section_reader.h"

#include <string>
#include <string_view>

#include "console/number_text.h"
#include "console/cell_text.h"
#include "definition/definition_lines.h"
#include "definition/keywords.h"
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

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The characters of a value without its trailing blanks.
std::size_t shownLength(std::string_view value) {
  std::size_t end = value.find_last_not_of(' ');
  return end == std::string_view::npos ? 0 : characterCount(value.substr(0, end + 1));
}

// A line that begins "Lo" or "Hi" and was surely meant as LO= or HI=: a
// character other than a letter follows the two ("Lo:", "Hi =") or an "="
// follows a word ("Low=", "High="). "Hint" or "Lower" begin another word.
bool meantAsBarEnd(std::string_view line) {
  std::string two = upperCase(line.substr(0, 2));
  if (two != "LO" && two != "HI") return false;
  if (line.size() < 3 || !isLetter(line[2])) return true;
  std::size_t word = 2;
  while (word < line.size() && isLetter(line[word])) ++word;
  return word < line.size() && line[word] == '=';
}

// One pass over the lines, section by section.
class SectionReader {
 public:
  SectionReader(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults, RecordLines* where)
      : q_(questionnaire), lines_(lines, questionnaire.encoding), faults_(faults), where_(where) {}

  void readAll() {
    q_.nextQuestionIndex = 1;
    q_.nextFollowOnIndex = 1;
    if (where_ != nullptr) *where_ = RecordLines{};
    if (!lines_.next(line_)) return;
    // The last line of the file is never taken as a header: a section needs
    // a line after its header. (So a file of one line has no section.)
    while (!lines_.atEnd()) {
      if (isSectionHeader(line_)) {
        readSection();  // leaves line_ at the "[" line that ended it, or the last line
        lineOutsideSections_ = false;
      } else {
        warnWhenScreenTextNotShown();
        lines_.next(line_);
        lineOutsideSections_ = true;
      }
    }
    if (isSectionHeader(line_)) warn(WarningKind::headerOnLastLine);
    else if (lineOutsideSections_) warnWhenScreenTextNotShown();
  }

 private:
  struct Seen {
    bool type = false;
    bool prompt = false;
    bool lowEnd = false;
    bool highEnd = false;
    bool option = false;
  };

  // The section being read. Past a full question table it is read into a
  // record of its own that the questionnaire never sees.
  Question& q() {
    return QuestionTable::holds(q_.nextQuestionIndex) ? q_.question(q_.nextQuestionIndex) : beyondQuestions_;
  }
  // An option record; past the table's end, one that is thrown away.
  Option& option(int position) {
    if (!OptionTable::holds(position)) {
      beyondOptions_ = Option{};
      return beyondOptions_;
    }
    return q_.options.at(position);
  }

  // A fault of the line just read.
  DefinitionFault fault(FaultKind kind) {
    return DefinitionFault(kind, lines_.lineNumber(), q().number);
  }
  void report(const DefinitionFault& fault) { faults_.report(fault); }
  void reportDuplicate(const char* keyword, long firstLine) {
    DefinitionFault f = fault(FaultKind::duplicateKeyword);
    f.text = keyword;
    f.earlierLine = firstLine;
    report(f);
  }
  // Each table is reported full once, at the header of the section that
  // passes its capacity; the pass goes on without storing in it.
  void reportFull(FullTable table, int number) {
    bool& reported = fullReported_[static_cast<int>(table)];
    if (reported) return;
    reported = true;
    DefinitionFault f(FaultKind::tableFull, headerLine_, number);
    f.table = table;
    report(f);
  }

  // A warning about the line just read. A line too long to be read whole
  // is a fault of its own (the main section's pass reports it): nothing
  // more is said about it.
  void warn(WarningKind kind, std::string_view keyword = {}) {
    if (lines_.bytesCut() > 0) return;
    DefinitionWarning w(kind, lines_.lineNumber(), inSection_ ? q().number : 0, std::string(keyword));
    w.sectionLine = inSection_ ? headerLine_ : 0;
    faults_.warn(w);
  }
  // The value of the line just read is stored in a field of `width`
  // characters; a longer one is cut.
  void warnWhenCut(std::string_view keyword, std::string_view value, std::size_t width) {
    std::size_t length = shownLength(value);
    if (length <= width || lines_.bytesCut() > 0) return;
    DefinitionWarning w(WarningKind::textCut, lines_.lineNumber(), q().number, std::string(keyword));
    w.sectionLine = headerLine_;
    w.width = static_cast<int>(width);
    w.lost = static_cast<int>(length - width);
    faults_.warn(w);
  }
  // The text on the line just read holds characters no screen can show.
  void warnWhenNotShown() { warnWhenNotShown(q().number, headerLine_); }
  void warnWhenNotShown(int question, long sectionLine) {
    std::vector<UnshownCharacter> unshown = lines_.charactersNotShown();
    if (unshown.empty() || lines_.bytesCut() > 0) return;
    DefinitionWarning w(WarningKind::unshownCharacters, lines_.lineNumber(), question);
    w.sectionLine = sectionLine;
    w.count = static_cast<int>(unshown.size());
    w.character = unshown.front().character;
    w.column = static_cast<int>(unshown.front().column);
    faults_.warn(w);
  }
  // Outside the question sections only the title, subtitle and closing
  // text matter to the screens; every other line there is the author's own.
  void warnWhenScreenTextNotShown() {
    std::string keyword = lineKeyword(line_);
    if (keyword == "TIT" || keyword == "SUB" || keyword == "END") warnWhenNotShown(0, 0);
  }
  // The keyword `letters` the line was taken as has its "=" elsewhere.
  void warnWhenEqualsMisplaced(std::string_view letters) {
    const Keyword* k = keywordOf(letters);
    std::size_t column = static_cast<std::size_t>(k->equalsColumn);
    if (columns(line_, column, 1) != "=") warn(WarningKind::misplacedEquals, letters);
  }

  static void note(std::vector<long>& lines, long position, long line) {
    if (position < 0) return;
    if (lines.size() <= static_cast<std::size_t>(position)) lines.resize(static_cast<std::size_t>(position) + 1, 0);
    if (lines[static_cast<std::size_t>(position)] == 0) lines[static_cast<std::size_t>(position)] = line;
  }
  void noteLine(std::vector<long> RecordLines::*list, long position) {
    if (where_ != nullptr) note(where_->*list, position, lines_.lineNumber());
  }

  void readSection() {
    seen_ = Seen{};
    sectionLines_ = SectionLines{};
    inSection_ = true;
    headerLine_ = lines_.lineNumber();
    beyondQuestions_ = Question{};
    noteLine(&RecordLines::header, q_.nextQuestionIndex);
    q().number = static_cast<int>(roundHalfEven(headerValue(line_)));
    if (q().number == 0) {
      DefinitionFault f = fault(FaultKind::badSectionNumber);
      f.sectionIndex = q_.nextQuestionIndex;
      f.text = firstCharacters(line_, 4);
      report(f);
    }
    sectionOptions_ = 0;
    q().skipInSequence = 0;
    do {
      lines_.next(line_);
      readSectionLine();
    } while (!startsWithBracket(line_) && !lines_.atEnd());
    closeSection();
    inSection_ = false;
  }

  void readSectionLine() {
    std::string keyword = lineKeyword(line_);
    if (keyword == "IGN") {
      q().skipInSequence = 1;
      noteLine(&RecordLines::ignore, q_.nextQuestionIndex);
    } else if (keyword == "TYP") {
      if (seen_.type) return reportDuplicate("TYPE=", sectionLines_.type);
      seen_.type = true;
      sectionLines_.type = lines_.lineNumber();
      std::string type = upperCase(columns(line_, 6, 3));
      if (Question::questionKind(type) == QuestionKind::none) {
        DefinitionFault f = fault(FaultKind::badType);
        f.text = columns(line_, 6, 3);
        return report(f);
      }
      q().type = type;
      warnWhenEqualsMisplaced(keyword);
    } else if (keyword == "PRO") {
      if (seen_.prompt) return reportDuplicate("PROMPT=", sectionLines_.prompt);
      q().prompt = fromColumn(line_, 8);
      seen_.prompt = true;
      sectionLines_.prompt = lines_.lineNumber();
      warnWhenCut(keyword, fromColumn(line_, 8), 160);
      warnWhenEqualsMisplaced(keyword);
      warnWhenNotShown();
    } else if (keyword == "HEL") {
      q().help = fromColumn(line_, 6);
      warnWhenCut(keyword, fromColumn(line_, 6), 80);
      warnWhenEqualsMisplaced(keyword);
      warnWhenNotShown();
    } else if (keyword == "LO=") {
      if (seen_.lowEnd) return reportDuplicate("LO=", sectionLines_.lowEnd);
      q().firstOption = takeOptionRecord();
      option(q().firstOption).text = columns(line_, 4, 80);
      seen_.lowEnd = true;
      readBarEnd(sectionLines_.lowEnd, sectionLines_.lowEndEmpty);
    } else if (keyword == "HI=") {
      if (seen_.highEnd) return reportDuplicate("HI=", sectionLines_.highEnd);
      option(takeOptionRecord()).text = columns(line_, 4, 80);
      sectionOptions_ = 2;
      seen_.highEnd = true;
      readBarEnd(sectionLines_.highEnd, sectionLines_.highEndEmpty);
    } else if (keyword == "OPT") {
      readOptionLine();
      warnWhenCut(keyword, fromColumn(line_, 5), 160);
      warnWhenEqualsMisplaced(keyword);
      warnWhenNotShown();
    } else if (keyword == "FOL") {
      if (readFollowOnLine()) warnWhenEqualsMisplaced(keyword);
    } else {
      checkOtherLine(keyword);
    }
  }

  void readBarEnd(long& line, bool& empty) {
    line = lines_.lineNumber();
    empty = shownLength(fromColumn(line_, 4)) == 0;
    warnWhenCut(lineKeyword(line_), fromColumn(line_, 4), 80);
    warnWhenNotShown();
  }

  void readOptionLine() {
    int p = takeOptionRecord();
    if (!seen_.option) {
      q().firstOption = p;
      seen_.option = true;
    } else {
      attachPendingFollowOns(p);
    }
    option(p).text = fromColumn(line_, 5);
    if (++sectionOptions_ > kMaxOptionsPerQuestion && !tooManyReported_) {
      tooManyReported_ = true;
      report(DefinitionFault(FaultKind::tooManyOptions, headerLine_, q().number));
    }
  }

  // False when the line is refused.
  bool readFollowOnLine() {
    if (!seen_.option) {
      report(fault(FaultKind::followOnBeforeOption));
      return false;
    }
    if (!FollowOnList::holds(q_.nextFollowOnIndex)) {
      reportFull(FullTable::followOns, q().number);
    } else {
      q_.followOns.at(q_.nextFollowOnIndex) = static_cast<int>(roundHalfEven(readNumber(columns(line_, 5, 2))));
      noteLine(&RecordLines::followOn, q_.nextFollowOnIndex);
    }
    ++pending_;
    ++q_.nextFollowOnIndex;
    return true;
  }

  // A line the readers of this pass do not take: blank, the "[" line that
  // ends the section, a keyword of the main section, or a mistake.
  void checkOtherLine(const std::string& keyword) {
    // Blanks and tabs as the file holds them (a tab is a glyph of code
    // page 437 once decoded).
    std::string_view bytes = lines_.bytes();
    if (isBlank(bytes)) return;
    if (startsWithBracket(line_)) {
      if (isSectionHeader(line_) || upperCase(line_.substr(0, 6)) == "[MAIN]") return;
      DefinitionWarning w(WarningKind::notASectionHeader, lines_.lineNumber(), q().number);
      w.sectionLine = headerLine_;
      w.text = firstCharacters(line_, 4);
      return faults_.warn(w);
    }
    if (const Keyword* k = keywordOf(keyword); k != nullptr && k->mainSection) {
      warnWhenEqualsMisplaced(keyword);
      if (keyword != "SEP") warnWhenNotShown();
      return;
    }
    if (meantAsBarEnd(line_)) {
      warn(WarningKind::misplacedEquals, upperCase(line_.substr(0, 2)) + "=");
      return;
    }
    std::string_view indented = bytes.substr(bytes.find_first_not_of(" \t"));
    if (indented.size() < bytes.size()) {
      std::string letters = lineKeyword(indented);
      if (keywordOf(letters) != nullptr) return warn(WarningKind::indentedKeyword, letters);
    }
    warn(WarningKind::notAKeyword);
  }

  // The next free option record. Past the table's capacity the position
  // names no record (option() gives a throw-away one) and the full table
  // is reported.
  int takeOptionRecord() {
    if (!OptionTable::holds(nextOption_)) reportFull(FullTable::options, q().number);
    return nextOption_++;
  }

  void attachPendingFollowOns(int record) {
    if (pending_ == 0) return;
    Option& o = option(record);
    o.firstFollowOn = q_.nextFollowOnIndex - pending_;
    o.followOnCount = pending_;
    pending_ = 0;
  }

  void closeSection() {
    Question& question = q();
    question.optionCount = sectionOptions_;
    attachPendingFollowOns(nextOption_);
    pending_ = 0;
    tooManyReported_ = false;
    // Past a full question table the count stays at capacity + 1: later
    // sections are read and checked, not stored.
    if (q_.nextQuestionIndex <= static_cast<int>(kTableCapacity)) ++q_.nextQuestionIndex;
    if (q_.nextQuestionIndex > static_cast<int>(kTableCapacity)) reportFull(FullTable::questions, question.number);
    if (nextOption_ > static_cast<int>(kTableCapacity)) reportFull(FullTable::options, question.number);
    if (q_.nextFollowOnIndex > static_cast<int>(kTableCapacity)) reportFull(FullTable::followOns, question.number);
    // Faults of the whole section point at its header line.
    auto sectionFault = [&](FaultKind kind, const char* keyword = "") {
      report(DefinitionFault(kind, headerLine_, question.number, keyword));
    };
    if (!seen_.prompt) sectionFault(FaultKind::noPrompt);
    if (!seen_.type) sectionFault(FaultKind::noType);
    if (question.isType("OPT") && !seen_.option) sectionFault(FaultKind::noOption);
    if (question.isType("BAR") && !seen_.highEnd) sectionFault(FaultKind::noBarEnd, "HI=");
    if (question.isType("BAR") && !seen_.lowEnd) sectionFault(FaultKind::noBarEnd, "LO=");
    warnAboutSection(question);
  }

  void warnAboutSection(const Question& question) {
    auto sectionWarning = [&](WarningKind kind, long line, std::string keyword = {}) {
      DefinitionWarning w(kind, line, question.number, std::move(keyword));
      w.sectionLine = headerLine_;
      faults_.warn(w);
    };
    if (question.isType("OPT") && question.optionCount == 1) sectionWarning(WarningKind::oneOption, headerLine_);
    if (!question.isType("BAR")) return;
    if (seen_.lowEnd && seen_.highEnd && sectionLines_.highEnd < sectionLines_.lowEnd)
      sectionWarning(WarningKind::highEndFirst, sectionLines_.highEnd);
    if (seen_.lowEnd && sectionLines_.lowEndEmpty) sectionWarning(WarningKind::emptyBarEnd, sectionLines_.lowEnd, "LO=");
    if (seen_.highEnd && sectionLines_.highEndEmpty) sectionWarning(WarningKind::emptyBarEnd, sectionLines_.highEnd, "HI=");
  }

  // Where the section's single lines stand, for messages.
  struct SectionLines {
    long type = 0;
    long prompt = 0;
    long lowEnd = 0;
    long highEnd = 0;
    bool lowEndEmpty = false;
    bool highEndEmpty = false;
  };

  Questionnaire& q_;
  DefinitionLines lines_;
  FaultSink& faults_;
  RecordLines* where_;
  long headerLine_ = 0;
  bool inSection_ = false;
  bool lineOutsideSections_ = true;  // the line last read stands outside every section
  std::string line_;
  int nextOption_ = 1;  // the next free option record, over the whole file
  int pending_ = 0;     // follow-on lines not yet attached to a record
  int sectionOptions_ = 0;
  bool tooManyReported_ = false;
  bool fullReported_[3] = {};
  Seen seen_;
  SectionLines sectionLines_;
  Question beyondQuestions_;
  Option beyondOptions_;
};

}  // namespace

void readQuestionSections(Questionnaire& questionnaire, const std::string& fileName, FaultSink& faults,
                          RecordLines* where) {
  TextFile file(fileName, CtrlZ::endsFile, FileKind::regular);
  readQuestionSections(questionnaire, file.lines(), faults, where);
}

void readQuestionSections(Questionnaire& questionnaire, TextLines& lines, FaultSink& faults, RecordLines* where) {
  SectionReader(questionnaire, lines, faults, where).readAll();
}
