#include "screens/screen_layout.h"

#include <stdexcept>

// Placeholder until this part is built.
int centreColumn(int) { throw std::logic_error("not built yet"); }
void paintBackdrop(Console&) { throw std::logic_error("not built yet"); }
void writeCentredCaps(Console&, int, std::string_view) { throw std::logic_error("not built yet"); }
void drawEmblem(Console&) { throw std::logic_error("not built yet"); }
void showTitleScreen(Run&) { throw std::logic_error("not built yet"); }
void drawInterviewFrame(Run&) { throw std::logic_error("not built yet"); }
void showClock(Run&) { throw std::logic_error("not built yet"); }
void writeWrapped(Console&, std::string_view, int, int, int) { throw std::logic_error("not built yet"); }
