/*
 * Appends questions, options and follow-on entries to the questionnaire's tables. Questions and
 * follow-ons advance the questionnaire's own counters, while options advance one kept in the
 * builder, so two builders on one questionnaire would write over each other's options.
 */
#include "tests/support/questionnaire_builder.h"

int QuestionnaireBuilder::add(int number, const char* type, const std::string& prompt, const std::string& help) {
  int position = q_.nextQuestionIndex++;
  Question& q = q_.question(position);
  q.number = number;
  q.type = type;
  q.prompt = prompt;
  if (!help.empty()) q.help = help;
  return position;
}

int QuestionnaireBuilder::addOption(const std::string& text) {
  int position = nextOption_++;
  q_.options.at(position).text = text;
  return position;
}

int QuestionnaireBuilder::bar(int number, const std::string& prompt, const std::string& low,
                              const std::string& high, const std::string& help) {
  int position = add(number, "BAR", prompt, help);
  Question& q = q_.question(position);
  // The two ends of the bar must be neighbours, low first, since the question records just the
  // first position and a count.
  q.firstOption = addOption(low.substr(0, 80));
  addOption(high.substr(0, 80));
  q.optionCount = 2;
  return position;
}

int QuestionnaireBuilder::options(int number, const std::string& prompt, const std::vector<std::string>& texts,
                                  const std::string& help) {
  int position = add(number, "OPT", prompt, help);
  Question& q = q_.question(position);
  // Read before the loop, because addOption advances it. With nextOption_ at 3, three texts fill 3
  // to 5 and leave it at 6.
  q.firstOption = nextOption_;
  for (const std::string& text : texts) addOption(text);
  q.optionCount = static_cast<int>(texts.size());
  return position;
}

int QuestionnaireBuilder::yesNo(int number, const std::string& prompt, const std::string& help) {
  return add(number, "YES", prompt, help);
}

void QuestionnaireBuilder::followOns(int position, int n, std::initializer_list<int> entries) {
  Option& range = q_.options.at(q_.question(position).firstOption + n);
  // The start is noted before the loop moves the index: from 5, two entries fill 5 and 6, and the
  // next range starts at 7.
  range.firstFollowOn = q_.nextFollowOnIndex;
  range.followOnCount = static_cast<int>(entries.size());
  for (int entry : entries) q_.followOns.at(q_.nextFollowOnIndex++) = entry;
}
