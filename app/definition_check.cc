/*
 * Checks a definition file and prints what is wrong with it, without running an interview. The
 * readers fill a questionnaire, a fault sink and a record of line numbers; interviewRoutes then
 * works out which questions can be reached. Findings merges these sources into one list sorted by
 * line, which is printed with a count and, on request, the route map. Findings keeps references to
 * the questionnaire, the line record and the sink's warnings, so those must outlive it.
 */
#include "app/definition_check.h"

#include <algorithm>

#include "app/check_messages.h"
#include "app/command_line_error.h"
#include "app/route_map.h"
#include "console/program_end.h"
#include "definition/record_lines.h"
#include "definition/interview_routes.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"

namespace {

struct CheckOptions {
  bool strict = false;
  bool routes = false;
  std::string file;
};

[[noreturn]] void wrongCommandLine(const std::string& what) {
  throw CommandLineError("--check: " + what + " (tovi --check [--strict] [--routes] FILE)");
}

// Options may stand before or after the file name. After "--" every word is a name, so "--
// --strict" checks a file called --strict. A word with a single dash is taken as a file name too.
CheckOptions readOptions(const std::vector<std::string>& words) {
  CheckOptions options;
  bool named = false;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && word == "--strict") {
      options.strict = true;
    } else if (!optionsEnded && word == "--routes") {
      options.routes = true;
    } else if (!optionsEnded && word.starts_with("--")) {
      wrongCommandLine("unknown option " + word);
    } else if (named) {
      wrongCommandLine("one definition file only");
    } else {
      options.file = word;
      named = true;
    }
  }
  if (!named) wrongCommandLine("no definition file named");
  return options;
}

// One line of the report.
struct Finding {
  long line;  // 0 for the file as a whole
  bool error;
  std::string text;
};

// Everything the readers and the routes tell about the file.
class Findings {
 public:
  // Faults go first because addFault may mark a reader warning as used, and the loop over the
  // warnings then skips it. used_ takes its size from readerWarnings_, which must therefore stay
  // declared before it.
  Findings(const Questionnaire& q, const CollectingFaultSink& sink, const RecordLines& where,
           const InterviewRoutes& routes)
      : q_(q), where_(where), readerWarnings_(sink.warnings()), used_(readerWarnings_.size(), false) {
    for (const DefinitionFault& fault : sink.faults()) addFault(fault);
    if (q.questionCount() == 0) all_.push_back({0, true, noQuestionText()});
    for (std::size_t i = 0; i < readerWarnings_.size(); ++i)
      if (!used_[i]) addWarning(readerWarnings_[i]);
    addRouteWarnings(routes);
    // In line order; on one line the errors first, each kind in the order found.
    std::stable_sort(all_.begin(), all_.end(), [](const Finding& a, const Finding& b) {
      return a.line != b.line ? a.line < b.line : a.error && !b.error;
    });
  }

  const std::vector<Finding>& all() const { return all_; }
  int count(bool errors) const {
    return static_cast<int>(std::count_if(all_.begin(), all_.end(), [&](const Finding& f) { return f.error == errors; }));
  }

 private:
  void addFault(const DefinitionFault& fault) {
    // A bar end that is missing because its line lacks the "=" in place:
    // one error, at the line to mend.
    if (fault.kind == FaultKind::noBarEnd) {
      for (std::size_t i = 0; i < readerWarnings_.size(); ++i) {
        const DefinitionWarning& w = readerWarnings_[i];
        if (used_[i] || w.kind != WarningKind::misplacedEquals || w.keyword != fault.text ||
            w.sectionLine != fault.line)
          continue;
        used_[i] = true;
        all_.push_back({w.line, true, misspeltBarEndText(fault)});
        return;
      }
    }
    all_.push_back({fault.line, true, faultText(fault)});
  }

  void addWarning(const DefinitionWarning& w) { all_.push_back({w.line, false, warningText(w)}); }

  void addRouteWarnings(const InterviewRoutes& routes) {
    // nextFollowOnIndex is the next free entry and entries count from 1, so a value of 4 means
    // entries 1 to 3 are filled. The cap keeps the loop inside the table.
    int entries = std::min(q_.nextFollowOnIndex - 1, static_cast<int>(kTableCapacity));
    for (int entry = 1; entry <= entries; ++entry) {
      int target = q_.followOns.at(entry);
      DefinitionWarning w;
      w.line = RecordLines::at(where_.followOn, entry);
      w.target = target;
      // This test must come first, because the branch after it looks the target up as a question.
      if (!q_.storedQuestion(target)) {
        w.kind = WarningKind::followOnToNothing;
        w.count = q_.questionCount();
        addWarning(w);
      } else if (routes.entryAsked[static_cast<std::size_t>(entry)] && q_.question(target).skipInSequence == 0) {
        w.kind = WarningKind::followOnNotIgnored;
        // Here count carries the target's section number, which warningText prints as the
        // question; the branch above uses it for the number of sections.
        w.count = q_.question(target).number;
        addWarning(w);
      }
    }
    for (int p = 1; p <= q_.questionCount(); ++p) {
      const Question& question = q_.question(p);
      // Only questions marked to be skipped in sequence can be unreachable in this sense. One of
      // no kind is passed over and gets no such warning.
      if (question.skipInSequence == 0 || question.kind() == QuestionKind::none) continue;
      if (routes.asked[static_cast<std::size_t>(p)]) continue;
      DefinitionWarning w(WarningKind::neverAsked, RecordLines::at(where_.ignore, p), question.number);
      addWarning(w);
    }
    for (const FollowOnLoop& loop : routes.loops) {
      DefinitionWarning w(WarningKind::followOnLoop, RecordLines::at(where_.followOn, loop.entry), 0);
      // The routes hold positions in the file, while the message names section numbers, so each is
      // translated here.
      for (int p : loop.cycle) w.cycle.push_back(q_.question(p).number);
      addWarning(w);
    }
  }

  const Questionnaire& q_;
  const RecordLines& where_;
  const std::vector<DefinitionWarning>& readerWarnings_;
  std::vector<bool> used_;  // reader warnings folded into an error
  std::vector<Finding> all_;
};

}  // namespace

// Works on a questionnaire of its own and leaves the one in `program` untouched. The readers only
// collect faults in the sink, so one run can report many of them.
void runCheckMode(Program& program, std::string_view, const std::vector<std::string>& rest) {
  CheckOptions options = readOptions(rest);
  Questionnaire questionnaire;
  CollectingFaultSink sink;
  RecordLines where;
  readMainSection(questionnaire, options.file, sink);
  readQuestionSections(questionnaire, options.file, sink, &where);
  InterviewRoutes routes = interviewRoutes(questionnaire);
  Findings findings(questionnaire, sink, where, routes);

  Console& console = program.console();
  for (const Finding& f : findings.all()) {
    std::string place = f.line > 0 ? options.file + ":" + std::to_string(f.line) : options.file;
    console.writeLine(place + (f.error ? ": error: " : ": warning: ") + f.text);
  }
  int errors = findings.count(true);
  int warnings = findings.count(false);
  console.writeLine(countedText(errors, "error") + ", " + countedText(warnings, "warning"));
  // The map follows the count line and is printed even when there are errors.
  if (options.routes)
    for (const std::string& line : routeMap(questionnaire, routes)) console.writeLine(line);

  // Thrown last, so that the whole report is written first. With no errors and two warnings the
  // function returns normally, but with --strict it ends the run with status 2.
  if (errors > 0 || (options.strict && warnings > 0)) throw ProgramEnd{2};
}
