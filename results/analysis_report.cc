#include "results/analysis_report.h"

#include <stdexcept>

// Placeholder until this part is built.
void printAnalysisReport(Run&) { throw std::logic_error("not built yet"); }
