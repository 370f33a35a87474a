/*
 * Runs the binary through one shell line, then gathers its status and both output streams from
 * files.
 */
#include "tests/support/tovi_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/tmux_session.h"

ToviRun runToviIn(const TempDir& dir, const std::string& arguments, const std::string& before) {
  // `before` still has the caller's standard input, as exec redirects it only afterwards.
  std::string line = "cd " + shellQuoted(dir.path().string()) + " && " + before + "exec < /dev/null && timeout 20 " +
                     shellQuoted(TOVI_BINARY) + " " + arguments + " > .out 2> .err";
  int status = std::system(line.c_str());
  ToviRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = dir.read(".out");
  run.errors = dir.read(".err");
  return run;
}
