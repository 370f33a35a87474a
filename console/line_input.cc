#include "console/line_input.h"

#include <stdexcept>

// Placeholder until this part is built.
std::string readLine(Console&, std::size_t) { throw std::logic_error("not built yet"); }
