#pragma once

#include <vector>

// Where the records of the question tables stand in the definition file,
// for messages that point at a line. The question-section reader fills it
// when asked to; each list is indexed by the 1-based table position, and
// position 0 is unused. A line number of 0 means none.
struct RecordLines {
  std::vector<long> header{0};    // by question position: its "[" header line
  std::vector<long> ignore{0};    // by question position: its first IGN line
  std::vector<long> followOn{0};  // by FollowOnList position: its FOL= line

  static long at(const std::vector<long>& lines, long position) {
    return position >= 0 && position < static_cast<long>(lines.size()) ? lines[static_cast<std::size_t>(position)] : 0;
  }
};
