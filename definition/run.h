#pragma once

#include "platform/clock.h"
#include "console/console.h"
#include "platform/login_name.h"
#include "platform/netware_shell.h"
#include "definition/questionnaire.h"

// What stands in for the PC's services during a run.
struct Platform {
  Console& console;
  Clock& clock;
  LoginNameSource& login;
};

// One run of the program: its settings, the questionnaire tables, the
// answers, and the platform it runs on. main makes one; a test makes a
// fresh one for every case.
struct Run {
  explicit Run(Platform p) : platform(p) {}

  Platform platform;
  RunSettings settings;
  QuestionTable questions;
  OptionTable options;
  FollowOnList followOns;
  AnswerList answers;
  NetWareRecords netWare;  // the shell's call and reply records

  Console& console() { return platform.console; }
  // The question at position i; throws for a position outside the table.
  Question& question(int i) { return questions.at(i); }
  // True when i names a stored question.
  bool storedQuestion(int i) const { return i >= 1 && i < settings.nextQuestionIndex; }
};
