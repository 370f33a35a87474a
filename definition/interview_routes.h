#pragma once

#include <vector>

#include "definition/questionnaire.h"

// A follow-on that leads back to a question still being asked; the
// interview passes over it there.
struct FollowOnLoop {
  int entry = 0;           // the FollowOnList position that closes the loop
  std::vector<int> cycle;  // question positions, from the one it leads back to round to it again
};

// The routes an interview of a questionnaire can take: every question in
// its own turn, and after each option the follow-ons it brings, nested,
// with a question still being asked passed over.
struct InterviewRoutes {
  // Question screens on the shortest and on the longest route; a question
  // asked twice (in its turn and as a follow-on) counts twice. "Other"
  // brings no follow-on, so the shortest route is the questions asked in
  // their own turn.
  long long shortest = 0;
  long long longest = 0;
  std::vector<bool> asked;       // by question position: asked on some route
  std::vector<bool> entryAsked;  // by FollowOnList position: asks its question on some route
  // The loops in the order the routes meet them: each loop once, and at
  // most one for each follow-on entry.
  std::vector<FollowOnLoop> loops;
};

// The routes of `questionnaire`, as the interview sequence and the options
// question ask (see followOnEntries). Every route is followed, but a
// question met again with the same questions being asked around it is
// counted from what was found the first time, so the work stays small for
// any file the tables can hold.
InterviewRoutes interviewRoutes(const Questionnaire& questionnaire);
