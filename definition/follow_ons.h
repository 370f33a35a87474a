#pragma once

#include <vector>

#include "definition/questionnaire.h"

// The FollowOnList positions of the follow-ons of option `n` (counted from
// 1) of the question at `position`, in the order the interview asks them.
// By the follow-on rule their range is held in the option record after
// option n's own. Positions past the list's capacity are left out; the
// entries at the others may name no stored question.
std::vector<int> followOnEntries(const Questionnaire& questionnaire, int position, int n);

// True when the interview asks the question at `position` in its own turn:
// it has a known type and no IGN line.
bool askedInTurn(const Questionnaire& questionnaire, int position);

// True when a follow-on entry `target` asks a question: it names a stored
// question of a known type.
bool asksAQuestion(const Questionnaire& questionnaire, int target);
