#pragma once

#include <sys/types.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "results/results_encoding.h"
#include "screens/interview.h"

// Whether the question sections are still to be read when an interview
// starts: the first interview of a run reads them while its title screen
// is on view; a later one finds them in the questionnaire.
enum class QuestionSections { readWhileTitleShows, alreadyRead };

// One interview, from the title screen to the recorded line: the title
// screen (reading the question sections there when asked to, faults on
// their screens), the once-only check (/U), the start-up wait, every
// question in turn with the F1 hint armed, then the closing screen, which
// appends the results line. Reads the program's settings and
// questionnaire; writes `interview` (start it fresh), program.identity and
// the results file. Returns after the closing screen's key; a screen that
// ends the run throws ProgramEnd, a file failure FileFailure.
void runInterview(Program& program, Interview& interview, QuestionSections sections);

// The steps of runInterview, for a run that waits for its start key in
// its own way.
//
// The title screen up to "Press any key to start", on view: reads the
// question sections there when asked to and makes the once-only check (/U);
// either may end the run on its screen.
void showStartScreen(Program& program, QuestionSections sections);
// The interview frame and every question in turn, with the F1 hint armed
// only while they are asked; writes the answers into `interview`.
void askQuestions(Program& program, Interview& interview);
// The closing screen: the results line of `interview` appended, `recorded`
// (when given) told the offset where it starts, then the closing key.
void closeInterview(Program& program, const Interview& interview,
                    const std::function<void(off_t lineStart)>& recorded = {});

// The results line of `interview`, laid out by the program's settings and
// separator: with /N the user id is asked for again first (into
// program.identity), with /T the time is the clock's now. Returns the bytes.
std::string resultsLineOf(Program& program, const Interview& interview);

// Decides the encoding of the results file once the main section is read
// (see decideResultsEncoding) and keeps it in program.resultsEncoding. For
// reading the file is not looked at (the questionnaire's own encoding, else
// UTF-8, reads its fields alike). When appending, a UTF-8 questionnaire and
// a results file that already holds code page 437 text are refused: the
// reason goes to standard error, nothing is shown or written, and the run
// ends (ProgramEnd, kExitFileFailure). A failed read throws FileFailure.
void settleResultsEncoding(Program& program, ResultsUse use);

// Thrown when an interview is asked for without a terminal to hold it.
class NoTerminal : public std::runtime_error {
 public:
  NoTerminal()
      : std::runtime_error(
            "an interview needs a terminal: standard input and output must be a terminal, and one whose "
            "terminfo entry ($TERM) can place the cursor") {}
};
