#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/login_name.h"
#include "platform/text_lines.h"
#include "platform/netware_shell.h"
#include "results/results_layout.h"

// Who is answering: the user id the network shell gives, and the two
// records exchanged with the shell, which live for the whole run.
struct Identity {
  // The login name as the results file holds it: written as the first
  // field with /N, and looked for in that form by the once-only check.
  std::string userId;
  NetWareRecords netWare;
};

// Asks the shell stand-in (over `login`) for the respondent's login name,
// through identity.netWare, and stores it in identity.userId in the form a
// results file laid out by `layout` holds it: empty without a login, else
// at most 47 characters (and 47 bytes). The session's name is UTF-8: it is
// composed (NFC), and a byte that is no valid UTF-8 becomes `?`. For a
// code page 437 file a character that code page lacks becomes its base
// letter (Ł L) or `?`. Whatever could break the line or the file -- the
// separator, a double quote, a control character (CR, LF, Ctrl-Z, ESC) or
// a code page 437 glyph that stands for a control code -- becomes `?`
// (`_` where `?` is the separator). A UTF-8 character cut by the shell's
// 47-byte field is left out. Returns normally.
void queryUserId(Identity& identity, const LoginNameSource& login, const ResultsLayout& layout);

// True when a line of `lines` (fields separated by `separator`) belongs to
// `userId`: its first field is the user id, exactly. An empty first field,
// or a line without any separator, belongs to nobody. Reads up to that
// line; a failed read throws FileFailure.
bool holdsLineOf(TextLines& lines, std::string_view separator, std::string_view userId);

// Reads the results file `resultsFileName` (lines separated by
// `separator`) and returns when no line's first field is `userId`;
// otherwise shows the refusal on `console`, waits for a key and ends the
// run (ProgramEnd, kExitRefused). An empty `userId` (a session without a
// login name) cannot be checked: the run is refused the same way, with
// its own texts, before the file is read (ProgramEnd, kExitWrongInput). A
// file that cannot be read throws FileFailure.
void checkPriorCompletion(Console& console, const std::string& resultsFileName, std::string_view separator,
                          std::string_view userId);

// holdsLineOf over the results text `text`, read as the results file is
// read (a Ctrl-Z ends it). Reads nothing else.
bool completedIn(std::string_view text, std::string_view separator, std::string_view userId);

// The once-only refusal on `console`: "YOU HAVE ALREADY COMPLETED THIS
// SURVEY" at row 21, a key wait, then the aborted message on a cleared
// screen. Ends the run (ProgramEnd, kExitRefused).
[[noreturn]] void showOnceOnlyRefusal(Console& console);
