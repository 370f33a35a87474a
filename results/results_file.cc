#include "results/results_file.h"

#include <stdexcept>

// Placeholder until this part is built.
void appendResultsLine(Run&) { throw std::logic_error("not built yet"); }
