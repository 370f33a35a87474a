// The command line over arbitrary arguments: the first-word modes, the
// DOS words and switches, and DOS-style name resolution against a small
// tree of files whose names differ only in case. Every run must end as the
// rules say (settings, a help screen, or a failure screen), never
// otherwise; what it creates in the tree is taken away again.
//
// Input: the process arguments, separated by code 0 bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/first_words.h"
#include "console/console.h"
#include "console/program_end.h"
#include "platform/dos_files.h"
#include "platform/file_failure.h"
#include "platform/upper_case.h"
#include "tests/support/scripted_terminal.h"

namespace {

// The tree, made once in a fresh directory. Each run works inside it and
// then goes back to the directory it came from (where libFuzzer keeps its
// corpus, by relative names).
class InTree {
 public:
  InTree() {
    static const std::string tree = makeTree();
    back_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back_ < 0 || chdir(tree.c_str()) != 0) std::abort();
  }
  ~InTree() {
    if (fchdir(back_) != 0) std::abort();
    close(back_);
  }
  InTree(const InTree&) = delete;
  InTree& operator=(const InTree&) = delete;

 private:
  static std::string makeTree() {
    std::string base = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/command_line_fuzz-XXXXXX");
    if (mkdtemp(base.data()) == nullptr) std::abort();
    std::string at = base + "/";
    for (const char* dir : {"sub", "Data", "DATA", "Data/Inner"})
      if (mkdir((at + dir).c_str(), 0700) != 0) std::abort();
    for (const char* file : {"Survey.DAT", "survey.dat", "sub/Answers.Res", "Data/Inner/File.txt", "DATA/x.dat"}) {
      int fd = open((at + file).c_str(), O_WRONLY | O_CREAT, 0600);
      if (fd < 0 || write(fd, "[Main]\r\nTitle=T\r\n", 17) != 17) std::abort();
      close(fd);
    }
    if (mkfifo((at + "pipe.dat").c_str(), 0600) != 0) std::abort();
    static std::string removed = base;
    std::atexit([] {
      std::string command = "rm -rf '" + removed + "'";
      if (std::system(command.c_str()) != 0) {
      }
    });
    return base;
  }

  int back_ = -1;
};

// A run that breaks a rule: thrown out of the tree before the abort, so
// libFuzzer writes the input where it keeps its findings.
struct Finding {};
[[noreturn]] void finding() { throw Finding{}; }

bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Names that stay inside the tree: relative, without "..".
bool staysInside(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name.empty() || (name[0] != '/' && name.find("..") == std::string::npos);
}

std::vector<std::string> components(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1)
    if (slash > start) parts.push_back(name.substr(start, slash - start));
  if (start < name.size()) parts.push_back(name.substr(start));
  return parts;
}

// A name resolves component by component to one that differs only in
// case; a name that exists as typed stays as typed; a resolved name
// resolves to itself.
void checkResolution(const std::string& name) {
  if (!staysInside(name) || name.empty()) return;
  std::string resolved = resolveDosPath(name);
  std::vector<std::string> typed = components(name), found = components(resolved);
  if (typed.size() != found.size()) finding();
  for (std::size_t i = 0; i < typed.size(); ++i)
    if (upperCase(typed[i]) != upperCase(found[i])) finding();
  std::string normal = name;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  if (exists(normal) && found != typed) finding();
  if (resolveDosPath(resolved) != resolved) finding();
}

bool startsWith(const std::string& word, std::string_view prefix) { return word.rfind(prefix, 0) == 0; }

// What the words ask for, by the rules of the DOS command line.
struct Expected {
  bool usage = false;
  bool formatHelp = false;
  Settings settings;
};

Expected expectedOf(const std::vector<std::string>& words) {
  Expected e;
  Settings& s = e.settings;
  s.argumentCount = static_cast<int>(words.size());
  if (words.empty()) {
    s.definitionFileName = "tovi.dat";
    s.resultsFileName = "results.dat";
    return e;
  }
  std::string first = upperCase(words[0]);
  bool path = startsWith(first, "/") && first.find('/', 1) != std::string::npos;
  e.usage = !path && (startsWith(first, "/H") || startsWith(first, "/?") || startsWith(first, "?") || startsWith(first, "H"));
  e.formatHelp = !path && !e.usage && startsWith(first, "/D");
  s.definitionFileName = words[0];
  s.resultsFileName = "RESULTS.DAT";
  for (std::size_t k = 1; k < words.size(); ++k) {
    std::string word = upperCase(words[k]);
    if (startsWith(word, "/S")) s.analyseOnly = true;
    else if (startsWith(word, "/A")) s.resultsFileName = words[k].size() > 3 ? words[k].substr(3) : "";
    else if (startsWith(word, "/N")) s.withUserId = true;
    else if (startsWith(word, "/T")) s.withTimeStamp = true;
    else if (startsWith(word, "/U")) s.onceOnly = true;
  }
  return e;
}

bool operator==(const Settings& a, const Settings& b) {
  return a.definitionFileName == b.definitionFileName && a.resultsFileName == b.resultsFileName &&
         a.withUserId == b.withUserId && a.onceOnly == b.onceOnly && a.withTimeStamp == b.withTimeStamp &&
         a.analyseOnly == b.analyseOnly && a.argumentCount == b.argumentCount;
}

void runArguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size && arguments.size() <= 12; ++i) {
    if (data[i] == 0) arguments.emplace_back();
    else arguments.back().push_back(static_cast<char>(data[i]));
  }
  if (size == 0) arguments.clear();

  // A first word names a mode only when it is one exactly (or begins with
  // one that ends in "="): never a DOS word.
  if (std::optional<FirstWordMatch> match = matchFirstWord(firstWords(), arguments)) {
    const std::string& first = arguments.front();
    if (!startsWith(first, "-") || !startsWith(first, match->mode->word)) finding();
    if (match->mode->word.back() != '=' && first != match->mode->word) finding();
    return;
  }

  std::vector<std::string> words = commandWords(arguments, kArgumentLimit);
  if (words.size() > static_cast<std::size_t>(kArgumentLimit)) finding();
  for (const std::string& word : words)
    if (word.empty()) finding();
  for (const std::string& word : words) checkResolution(word.size() > 3 && startsWith(upperCase(word), "/A") ? word.substr(3) : word);

  Expected expected = expectedOf(words);
  const Settings& names = expected.settings;
  if (!expected.usage && !expected.formatHelp &&
      (!staysInside(names.definitionFileName) || !staysInside(names.resultsFileName)))
    return;  // only the tree is ever opened or created
  std::string resultsPath = resolveDosPath(names.resultsFileName);
  bool resultsExisted = resultsPath.empty() || exists(resultsPath);

  ScriptedTerminal terminal;
  Console console(terminal);
  int status = -1;
  Settings got;
  try {
    got = processSwitches(console, words);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const FileFailure&) {
    status = kExitFileFailure;  // main prints it and ends with this status (/S on no results file)
  }
  if (!resultsExisted && exists(resultsPath)) unlink(resultsPath.c_str());

  if (expected.usage || expected.formatHelp) {
    if (status != kExitDone) finding();
    bool format = terminal.teletypeOutput().find("DATAFILE format") != std::string::npos;
    if (format != expected.formatHelp) finding();
  } else if (status == -1) {
    if (!(got == names)) finding();
  } else if (status != kExitFileFailure && status != kExitWrongInput) {
    finding();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    InTree inTree;
    runArguments(data, size);
  } catch (const Finding&) {
    std::abort();
  }
  return 0;
}
