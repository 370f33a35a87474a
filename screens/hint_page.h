#pragma once

#include "screens/interview.h"

// The F1 hint page: drawn on the second page for the question at
// interview.currentQuestionIndex (its hint when it has one, with a bell,
// then its type's help), put on view until a key; then the question page
// is on view again, written to, in light grey on blue. Writes nothing to
// the interview; returns normally.
void showHint(InterviewScreen& screen);
