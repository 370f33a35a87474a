/*
 * Answers from the stored tables which follow-ons an option brings and which questions get asked.
 */
#include "definition/follow_ons.h"

std::vector<int> followOnEntries(const Questionnaire& questionnaire, int position, int n) {
  std::vector<int> entries;
  // With firstOption 5, option 2 has record 6 as its own and its range in record 7, so the last
  // option's range lies one record past the options.
  long rangeRecord = static_cast<long>(questionnaire.question(position).firstOption) + n;
  if (!OptionTable::holds(rangeRecord)) return entries;
  const Option& range = questionnaire.options.at(rangeRecord);
  if (range.firstFollowOn <= 0) return entries;
  for (int k = 0; k < range.followOnCount; ++k) {
    int entry = range.firstFollowOn + k;
    if (!FollowOnList::holds(entry)) break;
    entries.push_back(entry);
  }
  return entries;
}

bool askedInTurn(const Questionnaire& questionnaire, int position) {
  const Question& q = questionnaire.question(position);
  return q.skipInSequence == 0 && q.kind() != QuestionKind::none;
}

bool asksAQuestion(const Questionnaire& questionnaire, int target) {
  return questionnaire.storedQuestion(target) && questionnaire.question(target).kind() != QuestionKind::none;
}
