/*
 * Runs the program once and turns the way it ends into an exit status and messages on standard
 * error. The terminal is finished and destroyed before any message is printed here, so status,
 * error and notes live outside the inner block and carry the result out of it.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line_error.h"
#include "app/run_program.h"
#include "platform/clock.h"
#include "console/console.h"
#include "platform/login_name.h"
#include "platform/terminal_safe_text.h"
#include "console/program_end.h"
#include "console/tty_terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  int status = 0;
  std::string error;
  std::vector<std::string> notes;
  {
    TtyTerminal terminal;
    Console console(terminal);
    SystemClock clock;
    SystemLoginName login;
    try {
      runProgram(Services{console, clock, login}, arguments);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const CommandLineError& e) {
      error = e.what();
      status = kExitWrongInput;
    } catch (const std::exception& e) {
      error = e.what();
      status = kExitFileFailure;
    }
    // Reached after a normal end and after a caught exception alike: pending output goes out
    // before the terminal is finished, and the output error is asked for last.
    console.flush();
    terminal.finish();
    notes = console.notesAfterwards();
    // A report or a help text that did not reach its file is no success.
    if (int lost = terminal.outputError(); lost != 0) {
      notes.push_back(std::string("cannot write to standard output: ") + std::strerror(lost));
      // An earlier failure keeps its own status.
      if (status == 0) status = kExitFileFailure;
    }
  }
  // The messages may hold file names as typed or globbed: shown safely.
  for (const std::string& note : notes) std::fprintf(stderr, "tovi: %s\n", terminalSafeText(note).c_str());
  if (!error.empty()) std::fprintf(stderr, "tovi: %s\n", terminalSafeText(error).c_str());
  return status;
}
