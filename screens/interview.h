#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/text_encoding.h"
#include "definition/questionnaire.h"
#include "platform/clock.h"

// The stored answers, one per question position, as they go into the
// results line.
using AnswerList = Table<std::string, kTableCapacity>;

// The state of one interview: what the screens write while it runs. A new
// interview starts from a fresh value.
struct Interview {
  AnswerList answers;
  // The question on screen, for the hint page; 0 before the first.
  int currentQuestionIndex = 0;
  // The options questions whose follow-ons are being asked, outermost
  // first: a follow-on that names one of them is passed over.
  std::vector<int> askingFollowOnsOf;
};

// What the question screens work with: the console they draw on and read
// keys from, the clock shown in the frame, the questionnaire (read-only),
// the interview state they write, and the encoding of the results file,
// which decides what a typed answer may hold.
struct InterviewScreen {
  Console& console;
  const Clock& clock;
  const Questionnaire& questionnaire;
  Interview& interview;
  TextEncoding resultsEncoding = TextEncoding::cp437;
};
