#include "screens/options_question.h"

#include <stdexcept>

// Placeholder until this part is built.
void askOptionsQuestion(Run&, int) { throw std::logic_error("not built yet"); }
void showOptionsHelp(Run&) { throw std::logic_error("not built yet"); }
