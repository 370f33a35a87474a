#pragma once

#include "screens/interview.h"

// Draws the bar question at `position` of the questionnaire in rows 5 to
// 23 and moves its marker with the arrow keys, the clock kept current on
// row 24, until RETURN. Stores the marker's place, 0 to 10 in quarters
// (".25", "5", "10"), in the interview's answers at `position`, and
// returns.
void askBarQuestion(InterviewScreen& screen, int position);
