#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/station_words.h"

// tovi --station [--idle=MINUTES] [--quit=WORD] DATAFILE [switches]
//
// One terminal serves respondent after respondent. The keyboard is locked
// at once (no key breaks out: see Console::lockKeyboard); the DOS command
// line is read and both files are checked once, as for one interview; then
// the interview runs over and over, each with fresh answers: title screen,
// questions, closing screen, and back to the title screen. Keys typed
// before a title screen is on view are dropped, and it comes only once the
// keyboard has been still for a moment, so no key meant for the screen
// before passes it.
//
// On the title screen, keys that go on spelling the quit word are held
// back (nothing shows); the whole word ends the station, status 0. Any
// other key starts the interview, and the held keys are dropped. Without a
// quit word only SIGTERM or SIGHUP end the station (status 0); an
// interview under way then is not recorded.
//
// With an idle time, an interview with no key for that long is abandoned
// without a line, and the closing screen gives way after that time too.
//
// A fault ends the station as it ends one interview: on its screen, or
// with its message, and with its exit status. /U (every respondent would
// have the station's login name) and /S (it interviews nobody) are
// command-line errors, status 2.
void runStationMode(Program& program, std::string_view value, const std::vector<std::string>& rest);

// The station with its options read: as above, with one line written to
// `journal` (when given) for every recorded interview.
void runStation(Program& program, const StationOptions& options, std::ostream* journal);

// The title screen's wait: false when the keys typed spell `quitWord`
// (never when it is empty), true at the first key that does not go on
// spelling it, which starts the interview.
bool waitForRespondent(Console& console, std::string_view quitWord);
