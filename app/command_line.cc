/*
 * Turns the process arguments into Settings in stages. commandWords picks the words that count,
 * readSwitches interprets them without touching a file, and processSwitches wraps that with the
 * help words, the file tests and the refusals. The export and report modes use only the first two
 * stages, so anything added to processSwitches does not apply to them. Help ends the run by
 * throwing ProgramEnd from writeHelp.
 */
#include "app/command_line.h"

#include <fcntl.h>

#include <cerrno>

#include "app/fatal_screens.h"
#include "console/fatal_screen.h"
#include "console/program_end.h"
#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/upper_case.h"

namespace {

// The empty strings are blank lines on the screen, the last one included. The tests count the
// lines, 14 here and 20 in the format help, so a line added to either table needs a new count
// there.
constexpr const char* kUsage[] = {
    "Tovi:  The Marvolen",
    "       Autumn 1994 version",
    "",
    "       Zorna datafile [/A=answerfile] [/N] [/T] [/S] | [/?|/H] | [/D]",
    "",
    "       /?             Display this help",
    "       /A=answerfile  Store results in 'answerfile'",
    "       /N             Netware aware - store userid as first field",
    "       /U             Uniqueness check (allows completion once only)",
    "                        - only with /N",
    "       /D             Datafile format help",
    "       /T             Time stamp results with time in first field",
    "       /S             Analyse results file",
    "",
};

constexpr const char* kFormatHelp[] = {
    "Tovi:  The Marvolen",
    "       Autumn 1994 version",
    "",
    "       DATAFILE format",
    "       [Main]         Start of global option definitions",
    "       Title=         Required - questionnaire title",
    "       SubTitle=      Optional - subtitle",
    "       End=           Optional - text to display on completion",
    "       Separator=     Optional - Separator in results file - default comma (,)",
    "",
    "       [01] to [99]   Individual question sections & their numbers",
    "       Type=          Question type: one of 'bar' 'opt' 'yes'",
    "       Prompt=        Text of the question",
    "       Opt=           Option text (one Opt= line per option)",
    "       Lo=            Low option text in bar type question",
    "       Hi=            High option text in bar type question",
    "       Fol=           Follow on question number - must follow",
    "                      related Opt= line.  More than one allowed.",
    "       Help=          Context related help prompt",
    "",
};

// Taking the array by reference lets N be deduced, so both tables share this loop without an end
// marker.
template <std::size_t N>
[[noreturn]] void writeHelp(Console& console, const char* const (&lines)[N]) {
  for (const char* line : lines) console.writeLine(line);
  throw ProgramEnd{kExitDone};
}

// Searching backwards from position 0 can match only at the start, so the rest of the word is not
// scanned.
bool startsWith(const std::string& word, std::string_view prefix) { return word.rfind(prefix, 0) == 0; }

// /home/me/survey.dat is a file, not the switch /H: a help or format-help
// word never holds a second "/".
bool isAbsolutePath(const std::string& word) { return startsWith(word, "/") && word.find('/', 1) != std::string::npos; }

}  // namespace

// The limit counts kept words, not arguments: the empty ones are skipped before the count is
// tested and use up no place.
std::vector<std::string> commandWords(const std::vector<std::string>& arguments, int limit) {
  std::vector<std::string> words;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    if (static_cast<int>(words.size()) == limit) break;
    words.push_back(argument);
  }
  return words;
}

// The first word is the definition file whatever it looks like, so switches are sought from the
// second on. Unknown words are passed over, and when /A is repeated the last one wins.
Settings readSwitches(const std::vector<std::string>& words) {
  Settings s;
  s.argumentCount = static_cast<int>(words.size());
  if (words.empty()) {
    s.definitionFileName = "tovi.dat";
    s.resultsFileName = "results.dat";
    return s;
  }
  s.definitionFileName = words[0];
  s.resultsFileName = "RESULTS.DAT";
  for (std::size_t k = 1; k < words.size(); ++k) {
    // The capitals serve for recognition only; the answer file's name is cut from the word as
    // typed.
    const std::string word = upperCase(words[k]);
    if (startsWith(word, "/S")) s.analyseOnly = true;
    else if (startsWith(word, "/A")) s.resultsFileName = words[k].size() > 3 ? words[k].substr(3) : "";
    else if (startsWith(word, "/N")) s.withUserId = true;
    else if (startsWith(word, "/T")) s.withTimeStamp = true;
    else if (startsWith(word, "/U")) s.onceOnly = true;
  }
  return s;
}

Settings processSwitches(Console& console, const std::vector<std::string>& words) {
  if (!words.empty()) {
    const std::string first = upperCase(words[0]);
    if (!isAbsolutePath(first)) {
      // Any first word beginning with H or ? asks for help, so a data file typed as hello.dat
      // brings up the usage screen. A path such as ./hello.dat does not.
      if (startsWith(first, "/H") || startsWith(first, "/?") || startsWith(first, "?") || startsWith(first, "H"))
        showUsage(console);
      if (startsWith(first, "/D")) showFormatHelp(console);
    }
  }
  Settings s = readSwitches(words);
  if (!canOpenForReading(s.definitionFileName)) showDefinitionFileError(console, s);
  // The report reads the results file and never makes one: a name typed
  // wrong must not give an empty report of a new, empty file.
  if (s.analyseOnly && !OpenFile(openByDosName(s.resultsFileName, O_RDONLY)).isOpen() && errno == ENOENT)
    throwFileFailure(s.resultsFileName, "open", ENOENT);
  // This test creates a missing results file, so it comes after the definition file has been found
  // and after the report's own test. The refusals below therefore leave the new file behind.
  if (!canOpenForAppending(s.resultsFileName)) showResultsFileError(console, s);
  // Both files exist by now, which a comparison by device and inode needs.
  if (sameFile(s.definitionFileName, s.resultsFileName)) {
    // The answers would go into the questionnaire.
    console.setColours(7, 0);
    showFatalScreen(console, kExitWrongInput, "Tovi:  FATAL ERROR",
                    {"The answer file is the data file itself:", upperCase(s.resultsFileName),
                     "Answers would be written into the questionnaire."});
  }
  // Tested on the finished settings, so the order of the two switches on the command line does not
  // matter.
  if (s.onceOnly && !s.withUserId) {
    console.setColours(7, 0);
    showFatalScreen(console, kExitWrongInput, "Tovi:  FATAL ERROR", {"/U can only be used with /N."});
  }
  return s;
}

void writeUsage(Console& console) {
  for (const char* line : kUsage) console.writeLine(line);
}

void showUsage(Console& console) { writeHelp(console, kUsage); }
void showFormatHelp(Console& console) { writeHelp(console, kFormatHelp); }
