#include "definition/question_section_reader.h"

#include <stdexcept>

// Placeholder until this part is built.
void readQuestionSections(Run&) { throw std::logic_error("not built yet"); }
