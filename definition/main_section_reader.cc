#include "definition/main_section_reader.h"

#include <stdexcept>

// Placeholder until this part is built.
void readMainSection(Run&) { throw std::logic_error("not built yet"); }
