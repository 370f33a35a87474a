// Feeds arbitrary results files to the results readers: the analysis
// report, the once-only check and the append's look at the file's end.
//
// Input: byte 0 the switches (bit 0 /N, bit 1 /T) and, in bits 2 to 6, the
// number of pieces (2 to 9) the analysis also reads the file in, byte 1 the separator,
// byte 2 the number of questions, then one byte per question (type and
// option count), then the results file itself.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fixed_clock.h"
#include "console/console.h"
#include "tests/support/fixed_login_name.h"
#include "console/program_end.h"
#include "console/number_text.h"
#include "console/text_encoding.h"
#include "tests/support/scripted_terminal.h"
#include "app/interview_run.h"
#include "app/program.h"
#include "platform/text_lines.h"
#include "results/analysis_report.h"
#include "results/results_fields.h"
#include "results/results_file.h"
#include "results/user_identity.h"

namespace {

const std::string& scratchFile() {
  static const std::string path = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/results_fuzz-XXXXXX");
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
  std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile() {
  std::ifstream in(scratchFile(), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

struct Setup {
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{TimeOfDay{9, 41}};
  FixedLoginName login;
  Program program{Services{console, clock, login}};
  Settings& settings = program.settings;
  Questionnaire& questionnaire = program.questionnaire;
  Identity& identity = program.identity;
  Interview interview;

  explicit Setup(std::string name) : login(std::move(name)) {}
};

// Fills the tables as the definition reader would: types and option counts
// from the input, options one after another in the table.
std::string_view defineQuestions(Setup& run, std::string_view input) {
  Settings& s = run.settings;
  Questionnaire& questionnaire = run.questionnaire;
  s.withUserId = input[0] & 1;
  s.withTimeStamp = input[0] & 2;
  if (input[0] & 4) {
    // A UTF-8 questionnaire: its separator may be a character of several bytes.
    constexpr const char* kSeparators[] = {"§", "€", "→", "\u00A0", "\"", ";", "\U0001F600"};
    run.program.resultsEncoding = TextEncoding::utf8;
    questionnaire.separator = kSeparators[static_cast<std::uint8_t>(input[1]) % std::size(kSeparators)];
  } else {
    questionnaire.separator = decodeText(input.substr(1, 1), TextEncoding::cp437);
  }
  s.resultsFileName = scratchFile();
  questionnaire.title = "Fuzz";
  int questions = static_cast<std::uint8_t>(input[2]) % 100;
  input.remove_prefix(3);
  int nextOption = 1;
  for (int q = 1; q <= questions && !input.empty(); ++q) {
    auto code = static_cast<std::uint8_t>(input[0]);
    input.remove_prefix(1);
    int options = code % 3 == 0 ? 2 : code % 3 == 1 ? 1 + (code / 3) % 19 : 0;
    if (nextOption + options > 99) break;
    Question& question = questionnaire.question(q);
    question.number = q;
    question.type = code % 3 == 0 ? "BAR" : code % 3 == 1 ? "OPT" : "YES";
    question.prompt = "Question";
    question.optionCount = options;
    if (options > 0) question.firstOption = nextOption;
    for (int o = 0; o < options; ++o) questionnaire.options.at(nextOption++).text = "Option";
    questionnaire.nextQuestionIndex = q + 1;
    run.interview.answers.at(q) = std::to_string(code);
  }
  return input;
}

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

Counts referenceTallies(const Setup& run, std::string_view results) {
  const Settings& s = run.settings;
  const Questionnaire& questionnaire = run.questionnaire;
  int n = questionnaire.nextQuestionIndex - 1;
  std::vector<long long> bar(static_cast<std::size_t>(n + 1)), count(bar), yes(bar), no(bar), other(bar);
  std::vector<long long> chosen(101);
  TextLines lines(results, CtrlZ::endsFile);
  std::string line;
  while (lines.next(line)) {
    FieldSplitter fields(line, run.program.resultsLayout().separator);
    for (int k = 0; k < (s.withUserId ? 1 : 0) + (s.withTimeStamp ? 1 : 0); ++k) fields.next();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);

  {
    Setup analysis("");
    std::string_view results = defineQuestions(analysis, input);
    writeFile(results);
    Tallies tallies;
    // The file is there: it must open.
    if (!tallyResultsFile(analysis.settings.resultsFileName, analysis.questionnaire, analysis.program.resultsLayout(),
                          tallies))
      std::abort();
    writeAnalysisReport(analysis.console, analysis.questionnaire, tallies);
    if (!(reportTallies(analysis.questionnaire, tallies) == referenceTallies(analysis, results))) std::abort();
    // Read in pieces side by side, the file gives the same counts (and so
    // the same report), wherever the cuts fall.
    Tallies inPieces;
    int count = 2 + (static_cast<std::uint8_t>(input[0]) >> 2) % 8;
    if (!tallyResultsFile(analysis.settings.resultsFileName, analysis.questionnaire, analysis.program.resultsLayout(),
                          inPieces, count))
      std::abort();
    if (!(reportTallies(analysis.questionnaire, inPieces) == reportTallies(analysis.questionnaire, tallies))) std::abort();
  }
  {
    Setup once("USER07");
    std::string_view results = defineQuestions(once, input);
    writeFile(results);
    once.identity.userId = std::string(results.substr(0, results.size() % 8));
    once.terminal.type("x");
    try {
      checkPriorCompletion(once.console, once.settings.resultsFileName, once.program.resultsLayout().separator,
                           once.identity.userId);
    } catch (const ProgramEnd&) {
    }
  }
  {
    // The line goes where the file's end is: after its last byte, or over
    // the first Ctrl-Z of the last 128 bytes; never glued to a line.
    Setup append("USER07");
    std::string_view before = defineQuestions(append, input);
    writeFile(before);
    appendResultsLine(append.settings.resultsFileName, resultsLineOf(append.program, append.interview));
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
    if (added.find('\x1a') != std::string_view::npos && append.program.resultsLayout().separator != "\x1a") std::abort();
  }
  return 0;
}
