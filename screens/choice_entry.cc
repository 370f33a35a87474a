#include "screens/choice_entry.h"

#include <stdexcept>

// Placeholder until this part is built.
void readChoiceNumber(Run&, int, int) { throw std::logic_error("not built yet"); }
