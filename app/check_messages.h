#pragma once

#include <string>

#include "definition/definition_fault.h"

// The author's check in plain words: what a line of its output says after
// "error: " or "warning: ". Values taken from the file are quoted as they
// stand; the console shows every byte of them as a character.

// The text of a fault that stops an interview.
std::string faultText(const DefinitionFault& fault);

// The text of a fault of the whole file: there is no question section.
std::string noQuestionText();

// The text of a warning.
std::string warningText(const DefinitionWarning& warning);

// The text of a bar question's missing end when the section holds a line
// meant as it, without its "=" in place: the line to mend.
std::string misspeltBarEndText(const DefinitionFault& noBarEnd);

// "1 error", "2 warnings": the count and the word, with an "s" for any
// count but one.
std::string countedText(long long count, const char* what);
