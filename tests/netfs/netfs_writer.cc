// One station of the network-file-system harness: appends LINES results
// lines to FILE through the program's own append, one line per call, each
// line naming this writer and its sequence number, so the checker can
// tell which lines are missing, torn, glued or doubled.
//
// Usage: netfs_writer FILE WRITER LINES START_MS [ONCE_ONLY_NAME]
//   WRITER    a number that names this writer (0 to 9999)
//   START_MS  the wall-clock time (ms since the epoch) at which all writers
//             start together; a writer started later begins at once.
//   ONCE_ONLY_NAME  each line starts with this login name (/N), and the
//             once-only rule (/U) is checked under the lock as an
//             interview's closing screen checks it: a line is refused when
//             the file already has one of that name.
//
// Prints one line on standard output:
//   writer W0012 appended 50 refused 0 failed 0 unlocked 0 us 123456 late 0
// (us: the time spent inside the appends; failed: appends that reported a
// failure, with the reason on standard error; unlocked: appends made
// without a lock). Exits 0 when no append failed, 1 otherwise.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "console/program_end.h"
#include "platform/file_failure.h"
#include "results/results_file.h"
#include "results/user_identity.h"
#include "tests/netfs/netfs_line.h"

namespace {

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: netfs_writer FILE WRITER LINES START_MS [ONCE_ONLY_NAME]\n");
    return 2;
  }
  const std::string file = argv[1];
  const int writer = std::atoi(argv[2]);
  const int lines = std::atoi(argv[3]);
  const long long startMs = std::atoll(argv[4]);
  const std::string onceOnlyName = argc == 6 ? argv[5] : "";
  ResultsLayout layout;
  layout.withUserId = !onceOnlyName.empty();
  AppendCheck onceOnly;
  if (layout.withUserId) {
    onceOnly = [&](std::string_view text) { return completedIn(text, layout.separator, onceOnlyName); };
  }

  Interview interview;

  long long wait = startMs - nowMs();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  const long long late = wait < 0 ? -wait : 0;

  int appended = 0;
  int refused = 0;
  int failed = 0;
  int unlocked = 0;
  std::chrono::nanoseconds spent{0};
  for (int sequence = 0; sequence < lines; ++sequence) {
    const auto fields = netfs::lineFields(writer, sequence);
    for (int i = 0; i < netfs::kFieldCount; ++i) interview.answers.at(i + 1) = fields[static_cast<std::size_t>(i)];
    const auto before = std::chrono::steady_clock::now();
    try {
      std::string line = buildResultsLine(layout, onceOnlyName, TimeOfDay{9, 41}, interview.answers, netfs::kFieldCount);
      AppendResult result = appendResultsLine(file, line, onceOnly);
      ++(result.refused ? refused : appended);
      if (result.unlocked) ++unlocked;
    } catch (const FileFailure& failure) {
      std::fprintf(stderr, "writer %d line %d: %s\n", writer, sequence, failure.what());
      ++failed;
    } catch (const ProgramEnd& end) {
      std::fprintf(stderr, "writer %d line %d: the run ended with status %d\n", writer, sequence, end.status);
      ++failed;
    }
    spent += std::chrono::steady_clock::now() - before;
  }
  std::printf("writer W%04d appended %d refused %d failed %d unlocked %d us %lld late %lld\n", writer, appended,
              refused, failed, unlocked,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(spent).count()), late);
  return failed == 0 ? 0 : 1;
}
