// The append of a results line to arbitrary results files, through a real
// file (the one results target that does): the line goes where the file's
// end is, after its last byte or over the first Ctrl-Z of its last 128
// bytes, never glued to a line, and nothing before it changes. Input: see
// results_input.h.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/results_input.h"
#include "platform/clock.h"
#include "results/results_file.h"

namespace {

// One scratch file for the whole run, in memory where the system has it.
const std::string& scratchFile() {
  static const std::string path = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/results_append_fuzz-XXXXXX");
    int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    static std::string removed = pattern;
    std::atexit([] { unlink(removed.c_str()); });
    return pattern;
  }();
  return path;
}

void writeFile(std::string_view bytes) {
  int fd = open(scratchFile().c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  close(fd);
}

std::string readFile() {
  std::string bytes;
  int fd = open(scratchFile().c_str(), O_RDONLY);
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  ResultsInput in = readResultsInput(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string_view before = in.results;
  writeFile(before);
  appendResultsLine(scratchFile(), buildResultsLine(in.layout, "USER07", TimeOfDay{9, 41}, in.answers,
                                                    in.questionnaire.questionCount()));
  std::string after = readFile();
  std::size_t from = before.size() > 128 ? before.size() - 128 : 0;
  std::size_t z = before.find('\x1a', from);
  std::size_t keep = z == std::string_view::npos ? before.size() : z;
  if (after.compare(0, keep, before.substr(0, keep)) != 0) std::abort();
  std::string_view added = std::string_view(after).substr(keep);
  bool lineEndBefore = keep == 0 || before[keep - 1] == '\r' || before[keep - 1] == '\n';
  if (!lineEndBefore && added.substr(0, 2) != "\r\n") std::abort();
  if (added.size() < 2 || added.substr(added.size() - 2) != "\r\n") std::abort();
  // No Ctrl-Z of its own (one can come only as the separator).
  if (added.find('\x1a') != std::string_view::npos && in.layout.separator != "\x1a") std::abort();
  return 0;
}
