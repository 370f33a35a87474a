#include "screens/bar_question.h"

#include <stdexcept>

// Placeholder until this part is built.
void askBarQuestion(Run&, int) { throw std::logic_error("not built yet"); }
void showBarHelp(Run&) { throw std::logic_error("not built yet"); }
