#pragma once

#include "screens/interview.h"

// Draws the yes/no question at `position` and reads 1 or 2. Stores "1" or
// "2" in the interview's answers at `position`, and returns.
void askYesNoQuestion(InterviewScreen& screen, int position);
