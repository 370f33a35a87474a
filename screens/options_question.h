#pragma once

#include "screens/interview.h"

// Draws the options question at `position` and reads a choice in range,
// its follow-on questions asked in turn; "Other" reads an own text instead.
// Stores the choice ("2") or the own text in double quotes in the
// interview's answers at `position` (and the follow-ons' answers at
// theirs), and returns.
void askOptionsQuestion(InterviewScreen& screen, int position);
