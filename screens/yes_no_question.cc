#include "screens/yes_no_question.h"

#include <stdexcept>

// Placeholder until this part is built.
void askYesNoQuestion(Run&, int) { throw std::logic_error("not built yet"); }
void showYesNoHelp(Run&) { throw std::logic_error("not built yet"); }
