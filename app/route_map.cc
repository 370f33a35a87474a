/*
 * Writes the questionnaire as an indented tree of questions, the options that lead on and the
 * follow-ons below them, then the lengths of the shortest and longest route. routeMap starts a
 * walk at each question asked in turn; writeQuestion and writeFollowOn call each other down the
 * follow-ons, and beingAsked_ holds the option questions on the current path to stop loops.
 */
#include "app/route_map.h"

#include <algorithm>

#include "app/check_messages.h"
#include "console/number_text.h"
#include "definition/follow_ons.h"

namespace {

// A question at column 0 has its options at 3 and their follow-ons at 6.
constexpr int kStep = 3;

// A text field as the map shows it: without the blanks (and the code 0 of
// a never assigned field) at its end.
std::string shown(std::string_view field) {
  // The length 2 is given because a plain literal would end at the code 0.
  std::size_t end = field.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1));
}

class MapWriter {
 public:
  explicit MapWriter(const Questionnaire& q) : q_(q) {}

  void writeQuestion(int p, int indent) {
    if (cut) return;  // the rest of the walk would write nothing
    add(indent, questionLabel(p));
    const Question& question = q_.question(p);
    if (question.kind() != QuestionKind::options) return;
    // This is the current path, not a list of questions seen: one reached through two options is
    // written out twice, and only one found beneath itself counts as a loop.
    beingAsked_.push_back(p);
    for (int n = 1; n <= question.optionCount && !cut; ++n) {
      std::vector<int> entries = followOnEntries(q_, p, n);
      if (entries.empty()) continue;
      // A question's options are consecutive records: firstOption 5 and n 3 give record 7. A
      // record outside the table is shown with an empty text.
      long record = static_cast<long>(question.firstOption) + n - 1;
      std::string text = OptionTable::holds(record) ? shown(q_.options.at(record).text.view()) : "";
      add(indent + kStep, std::to_string(n) + ") " + text);
      for (int entry : entries) {
        if (cut) break;
        writeFollowOn(q_.followOns.at(entry), indent + 2 * kStep);
      }
    }
    beingAsked_.pop_back();
  }

  std::vector<std::string> lines;
  bool cut = false;

 private:
  void writeFollowOn(int target, int indent) {
    // The checks keep this order so that a target is known to be stored before its type or label
    // is read.
    if (!q_.storedQuestion(target)) {
      add(indent, "follow-on " + std::to_string(target) + " names no question (passed over)");
    } else if (!asksAQuestion(q_, target)) {
      add(indent, questionLabel(target) + " (no known type: passed over)");
    } else if (std::find(beingAsked_.begin(), beingAsked_.end(), target) != beingAsked_.end()) {
      add(indent, questionLabel(target) + " (loop: passed over)");
    } else {
      writeQuestion(target, indent);
    }
  }

  std::string questionLabel(int p) const {
    const Question& question = q_.question(p);
    return sectionNumberText(question.number) + " " + shown(question.prompt.view());
  }

  void add(int indent, const std::string& text) {
    // The first line too many sets cut, so a map of exactly kMaxRouteMapLines lines is complete
    // and not marked as stopped.
    if (lines.size() >= kMaxRouteMapLines) {
      cut = true;
      return;
    }
    lines.push_back(std::string(static_cast<std::size_t>(indent), ' ') + text);
  }

  const Questionnaire& q_;
  std::vector<int> beingAsked_;
};

}  // namespace

std::vector<std::string> routeMap(const Questionnaire& questionnaire, const InterviewRoutes& routes) {
  MapWriter map(questionnaire);
  // A question not asked in turn appears only beneath an option that leads to it.
  for (int p = 1; p <= questionnaire.questionCount() && !map.cut; ++p)
    if (askedInTurn(questionnaire, p)) map.writeQuestion(p, 0);
  std::vector<std::string> lines = {""};
  lines.insert(lines.end(), map.lines.begin(), map.lines.end());
  if (map.lines.empty()) lines.push_back("no question is asked");
  if (map.cut) lines.push_back("(the map stops here: it would be longer than " +
                               std::to_string(kMaxRouteMapLines) + " lines)");
  lines.push_back("");
  // The lengths come from the caller's routes, not from the lines above, so a cut map does not
  // change them.
  lines.push_back("shortest route: " + countedText(routes.shortest, "question"));
  lines.push_back("longest route: " + countedText(routes.longest, "question"));
  return lines;
}
