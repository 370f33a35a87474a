#include "screens/hint_page.h"

#include <stdexcept>

// Placeholder until this part is built.
void showHint(Run&) { throw std::logic_error("not built yet"); }
