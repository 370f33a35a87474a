#pragma once

#include <initializer_list>
#include <vector>
#include <string>

#include "definition/questionnaire.h"

// Fills a Run's questionnaire tables the way the definition reader does,
// for screen tests that need no definition file.
class QuestionnaireBuilder {
 public:
  explicit QuestionnaireBuilder(Questionnaire& questionnaire) : q_(questionnaire) {}

  // Each returns the new question's position. An empty help leaves the
  // help field never assigned (all code 0), as a section without a help
  // line does.
  int bar(int number, const std::string& prompt, const std::string& low, const std::string& high,
          const std::string& help = "");
  int options(int number, const std::string& prompt, const std::vector<std::string>& texts,
              const std::string& help = "");
  int yesNo(int number, const std::string& prompt, const std::string& help = "");
  // Follow-on entries of option n of the options question at `position`,
  // recorded after that option by the follow-on rule.
  void followOns(int position, int n, std::initializer_list<int> entries);
  // The question is asked only as a follow-on.
  void skipInSequence(int position) { q_.question(position).skipInSequence = 1; }

 private:
  int add(int number, const char* type, const std::string& prompt, const std::string& help);
  int addOption(const std::string& text);

  Questionnaire& q_;
  int nextOption_ = 1;
};
