#include "definition/interview_routes.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "definition/follow_ons.h"

namespace {

using Questions = std::bitset<kTableCapacity + 1>;  // by position

class RouteWalk {
 public:
  RouteWalk(const Questionnaire& q, InterviewRoutes& routes) : q_(q), routes_(routes) {
    routes_.asked.assign(static_cast<std::size_t>(q.questionCount()) + 1, false);
    routes_.entryAsked.assign(kTableCapacity + 1, false);
    for (int p = 1; p <= q.questionCount(); ++p) reachable_[p] = reachableFrom(p);
  }

  void walk() {
    for (int p = 1; p <= q_.questionCount(); ++p) {
      if (!askedInTurn(q_, p)) continue;
      routes_.shortest += 1;
      routes_.longest += ask(p);
    }
  }

 private:
  // The questions the follow-ons of question p lead to, directly or not.
  Questions reachableFrom(int p) const {
    Questions seen;
    std::vector<int> todo = {p};
    while (!todo.empty()) {
      int at = todo.back();
      todo.pop_back();
      for (int target : targets(at)) {
        if (seen[static_cast<std::size_t>(target)]) continue;
        seen[static_cast<std::size_t>(target)] = true;
        todo.push_back(target);
      }
    }
    return seen;
  }

  std::vector<int> targets(int p) const {
    std::vector<int> all;
    const Question& question = q_.question(p);
    if (question.kind() != QuestionKind::options) return all;
    for (int n = 1; n <= question.optionCount; ++n)
      for (int entry : followOnEntries(q_, p, n))
        if (int t = q_.followOns.at(entry); asksAQuestion(q_, t)) all.push_back(t);
    return all;
  }

  // The most question screens that asking question p now brings, p's own
  // included.
  long long ask(int p) {
    routes_.asked[static_cast<std::size_t>(p)] = true;
    // Only the questions being asked that p can lead back to change its
    // routes.
    auto key = std::make_pair(p, (beingAsked_ & reachable_[p]).to_string());
    if (auto known = counted_.find(key); known != counted_.end()) return known->second;

    stack_.push_back(p);
    beingAsked_[static_cast<std::size_t>(p)] = true;
    long long most = 0;  // "Other", or an option without follow-ons, brings none
    const Question& question = q_.question(p);
    if (question.kind() == QuestionKind::options) {
      for (int n = 1; n <= question.optionCount; ++n) most = std::max(most, followOnsOfOption(p, n));
    }
    beingAsked_[static_cast<std::size_t>(p)] = false;
    stack_.pop_back();

    counted_[key] = 1 + most;
    return 1 + most;
  }

  // The most question screens the follow-ons of option n of question p bring.
  long long followOnsOfOption(int p, int n) {
    long long most = 0;
    for (int entry : followOnEntries(q_, p, n)) {
      int t = q_.followOns.at(entry);
      if (!asksAQuestion(q_, t)) continue;
      if (beingAsked_[static_cast<std::size_t>(t)]) {
        noteLoop(entry, t);
        continue;
      }
      routes_.entryAsked[static_cast<std::size_t>(entry)] = true;
      most += ask(t);
    }
    return most;
  }

  // One loop for each follow-on line that closes one (the first met), and
  // the same loop met from another of its questions only once.
  void noteLoop(int entry, int target) {
    if (loopEntries_[static_cast<std::size_t>(entry)]) return;
    std::vector<int> cycle(std::find(stack_.begin(), stack_.end(), target), stack_.end());
    std::vector<int> normal = cycle;
    std::rotate(normal.begin(), std::min_element(normal.begin(), normal.end()), normal.end());
    if (!loopsSeen_.insert(normal).second) return;
    loopEntries_[static_cast<std::size_t>(entry)] = true;
    cycle.push_back(target);
    routes_.loops.push_back(FollowOnLoop{entry, cycle});
  }

  const Questionnaire& q_;
  InterviewRoutes& routes_;
  Questions reachable_[kTableCapacity + 1];
  Questions beingAsked_;
  std::vector<int> stack_;
  std::map<std::pair<int, std::string>, long long> counted_;
  std::set<std::vector<int>> loopsSeen_;
  std::bitset<kTableCapacity + 1> loopEntries_;  // by FollowOnList position
};

}  // namespace

InterviewRoutes interviewRoutes(const Questionnaire& questionnaire) {
  InterviewRoutes routes;
  RouteWalk(questionnaire, routes).walk();
  return routes;
}
