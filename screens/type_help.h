#pragma once

#include <span>

#include "screens/interview.h"

// Writes a question type's help text on the hint page: one row per line
// from row 5, column 1, an empty line leaving its row as it stands, then on
// the next row the help of the question at interview.currentQuestionIndex,
// all 80 characters. Returns normally.
void writeTypeHelp(InterviewScreen& screen, std::span<const char* const> lines);

// The help texts of the three question types, as the hint page shows them.

inline constexpr const char* kBarHelp[] = {
    "BAR question type:",
    "",
    "To complete a BAR question, first consider the two extremes presented",
    "(these are shown at the left and right side of the central markers).",
    "Then decide to what extent your response to the question posed compares",
    "with these extremes.  Then move the bars, using the left and right arrow",
    "keys, to the position between the extremes that matches this response.",
    "",
    "For example, if you feel your response to the question is no nearer one",
    "extreme than another, position the lines in the middle of the chart.",
    "If you consider you totally agree with one extreme, move the lines",
    "all the way over to that extreme.",
    "",
    "When you have finished, hit the RETURN key to continue on to the next",
    "question.",
    "",
};

inline constexpr const char* kOptionsHelp[] = {
    "OPTIONS question type:",
    "",
    "An Options question presents you with a number of options to chose from.",
    "Simply enter the number of the option you most agree with, followed by the",
    "return key.",
    "",
    "If you don't agree with any option, select the number equating to 'Other',",
    "you will then be given the prompt to specify what 'other' you do agree with.",
    "Your own choice should be entered as plain text - spaces etc. are allowed.",
    "When you are happy with the result, hit return to continue.",
    "",
};

inline constexpr const char* kYesNoHelp[] = {
    "YES/NO OPTIONS question type:",
    "",
    "Yes/no questions are a little like Option questions - you are presented",
    "with options to select, and you enter the number corresponding to the",
    "option you most agree with.",
    "",
    "However, in a Yes/no question you may only select yes or no in answer to",
    "the question.  In addition, there is no 'Other' option - the responses yes",
    "or no are the only ones allowed.",
    "",
};
