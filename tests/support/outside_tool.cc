/*
 * Runs a program to its end with its three standard streams redirected to files, then returns its
 * exit status and what it wrote. Also looks a program up on PATH, so that callers can find out
 * beforehand whether it is there.
 */
#include "tests/support/outside_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "tests/support/test_run.h"

extern char** environ;

ToolRun runTool(const std::vector<std::string>& arguments, const std::string& inputFile) {
  ToolRun run;
  // Files rather than pipes: a tool that writes much on both never blocks.
  TempDir scratch;
  std::string out = scratch.file("stdout");
  std::string err = scratch.file("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which outlives the spawn; posix_spawnp wants non-const
  // char pointers and a null at the end.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The defaults, started false and status -1, report the failure.
  if (spawned != 0) return run;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so it is repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.started = true;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = scratch.read("stdout");
  run.errors = scratch.read("stderr");
  return run;
}

bool toolAvailable(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // "<=" lets an empty last entry count: "/usr/bin:" also tries "", which makes the candidate
  // relative to the current directory.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}
