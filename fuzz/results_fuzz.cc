// The results readers over arbitrary results files, held in memory: the
// analysis tally (against the tallies worked out the plain way, and read
// whole and in pieces side by side), the report written from it, and the
// once-only check's search for the respondent's line (against a plain
// search), and a login name of any bytes as the results line holds it.
// The file is a memfd, opened by its name as every results file
// is. Input: see results_input.h.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/encoding_sniffer.h"
#include "console/number_text.h"
#include "fuzz/results_input.h"
#include "platform/file_pieces.h"
#include "platform/text_lines.h"
#include "results/analysis_report.h"
#include "results/results_fields.h"
#include "results/user_identity.h"
#include "tests/support/fixed_login_name.h"
#include "tests/support/scripted_terminal.h"

namespace {

// The tallies worked out the plain way, field by field with FieldSplitter
// and readNumber, for comparing with the report's fast reading.
struct Counts {
  std::vector<long long> counts;
  bool operator==(const Counts&) const = default;
};

long long clampedQuarters(double value) {
  if (!(std::fabs(value) < 1e15)) value = std::copysign(1e15, value);
  return roundHalfEven(value * 4);
}

Counts referenceTallies(const ResultsInput& in) {
  const Questionnaire& questionnaire = in.questionnaire;
  int n = questionnaire.nextQuestionIndex - 1;
  std::vector<long long> bar(static_cast<std::size_t>(n + 1)), count(bar), yes(bar), no(bar), other(bar);
  std::vector<long long> chosen(101);
  TextLines lines(in.results, CtrlZ::endsFile);
  std::string line;
  while (lines.next(line)) {
    FieldSplitter fields(line, in.layout.separator);
    for (int k = 0; k < in.layout.leadingFields(); ++k) fields.next();
    for (int q = 1; q <= n; ++q) {
      std::string_view field = fields.next();
      if (field.empty()) continue;
      const Question& question = questionnaire.questions.at(q);
      auto i = static_cast<std::size_t>(q);
      double value = readNumber(field);
      if (question.isType("BAR")) {
        bar[i] += clampedQuarters(value);
        ++count[i];
      } else if (question.isType("YES")) {
        yes[i] += field == "1";
        no[i] += field == "2";
      } else if (question.isType("OPT")) {
        long long option = value > 0 ? roundHalfEven(std::fabs(value) < 1e15 ? value : 1e15) : 0;
        if (option >= 1 && option <= question.optionCount) ++chosen[static_cast<std::size_t>(question.firstOption + option - 1)];
        else ++other[i];
      }
    }
  }
  Counts t;
  for (int q = 1; q <= n; ++q) {
    auto i = static_cast<std::size_t>(q);
    t.counts.insert(t.counts.end(), {bar[i], count[i], yes[i], no[i], other[i]});
  }
  t.counts.insert(t.counts.end(), chosen.begin() + 1, chosen.end());
  return t;
}

Counts reportTallies(const Questionnaire& questionnaire, const Tallies& tallies) {
  Counts t;
  for (int q = 1; q < questionnaire.nextQuestionIndex; ++q) {
    const QuestionTally& tally = tallies.questions.at(q);
    t.counts.insert(t.counts.end(), {static_cast<long long>(tally.barQuarterTotal), tally.barCount, tally.yesCount,
                                     tally.noCount, tally.otherCount});
  }
  for (int o = 1; o <= 100; ++o) t.counts.push_back(tallies.chosen.at(o));
  return t;
}

// The first field of a line the plain way: the text before the first
// separator, or, for an own text in quotes, up to its closing quote that
// the separator follows; nothing when no separator ends it.
std::string_view plainFirstField(std::string_view line, std::string_view separator) {
  if (!line.empty() && line[0] == '"' && separator != "\"") {
    for (std::size_t quote = line.find('"', 1); quote != std::string_view::npos; quote = line.find('"', quote + 1)) {
      if (line.substr(quote + 1).empty()) return {};
      if (line.substr(quote + 1).starts_with(separator)) return line.substr(0, quote + 1);
    }
  }
  std::size_t end = line.find(separator);
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end);
}

bool plainlyHoldsLineOf(std::string_view results, std::string_view separator, std::string_view userId) {
  TextLines lines(results, CtrlZ::endsFile);
  std::string line;
  while (lines.next(line)) {
    std::string_view first = plainFirstField(line, separator);
    if (!first.empty() && first == userId) return true;
  }
  return false;
}

// The file's counts read in `in.pieces` pieces cut at line starts, one
// piece after the other on this thread, added up.
Tallies piecesOneByOne(const MemoryFile& file, const ResultsInput& in) {
  std::vector<ByteRange> cuts = piecesToRead(file.fd, file.name, in.pieces);
  std::vector<Tallies> counts(cuts.size());
  std::size_t counted = readPiecesSideBySide(file.fd, file.name, CtrlZ::endsFile, cuts, 1, [&](std::size_t i, TextLines& lines) {
    AnalysisTally tally(in.questionnaire, in.layout, counts[i]);
    std::string line;
    while (lines.next(line)) tally.tallyLine(line);
  });
  Tallies total;
  for (std::size_t i = 0; i < counted; ++i) addTallies(total, counts[i]);
  return total;
}

// A login name of any bytes, recorded for the file of `in.layout`: at most
// 47 bytes in the file's encoding, no byte that ends a field, a line or
// the file, and the once-only check finds it as the first field of its
// line.
void checkLoginName(const ResultsInput& in, std::string_view name) {
  Identity identity;
  FixedLoginName login{std::string(name)};
  queryUserId(identity, login, in.layout);
  const std::string& id = identity.userId;
  const std::string& separator = in.layout.separator;
  if (id.size() > 47 || id.find(separator) != std::string::npos) std::abort();
  if (id.find_first_of(std::string_view("\r\n\x1a\x1b\"\0", 6)) != std::string::npos) std::abort();
  EncodingSniffer sniffed;
  sniffed.feed(id);
  if (in.layout.encoding == TextEncoding::utf8 && !sniffed.validUtf8()) std::abort();
  // A separator that is itself a line end breaks every line, named or not.
  if (id.empty() || separator.find_first_of(std::string_view("\r\n\x1a\0", 4)) != std::string::npos) return;
  std::string line = id + separator + "1" + separator + "\r\n";
  if (!completedIn(line, separator, id) || completedIn(line, separator, id + "x")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MemoryFile file;
  if (size < 3) return 0;
  ResultsInput in = readResultsInput(std::string_view(reinterpret_cast<const char*>(data), size));
  file.hold(in.results);

  Tallies tallies;
  // The file is there: it must open.
  if (!tallyResultsFile(file.name, in.questionnaire, in.layout, tallies)) std::abort();
  if (!(reportTallies(in.questionnaire, tallies) == referenceTallies(in))) std::abort();
  // The report of the counts: for every fourth input, its text costs more
  // than the reading.
  if (in.results.size() % 4 == 0) {
    ScriptedTerminal terminal;
    Console console(terminal);
    writeAnalysisReport(console, in.questionnaire, tallies);
  }
  // Read in pieces, the file gives the same counts (and so the same
  // report), wherever the cuts fall: the pieces one after another, and
  // for some inputs side by side on threads as the report reads them
  // (threads cost more than the rest of a run).
  Tallies inPieces = piecesOneByOne(file, in);
  if (!(reportTallies(in.questionnaire, inPieces) == reportTallies(in.questionnaire, tallies))) std::abort();
  if (in.results.size() % 16 == 0) {
    Tallies sideBySide;
    if (!tallyResultsFile(file.name, in.questionnaire, in.layout, sideBySide, in.pieces)) std::abort();
    if (!(reportTallies(in.questionnaire, sideBySide) == reportTallies(in.questionnaire, tallies))) std::abort();
  }

  std::string userId(in.results.substr(0, in.results.size() % 8));
  TextLines once(in.results, CtrlZ::endsFile);
  if (holdsLineOf(once, in.layout.separator, userId) != plainlyHoldsLineOf(in.results, in.layout.separator, userId))
    std::abort();
  checkLoginName(in, in.results.substr(0, 60));
  return 0;
}
