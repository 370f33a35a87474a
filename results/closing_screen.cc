#include "results/closing_screen.h"

#include <stdexcept>

// Placeholder until this part is built.
void showClosingScreen(Run&) { throw std::logic_error("not built yet"); }
