#include "screens/options_question.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/number_text.h"
#include "definition/follow_ons.h"
#include "screens/choice_entry.h"
#include "screens/screen_layout.h"
#include "screens/question_types.h"

namespace {

constexpr char kPrompt[] = "Please specify: ";
constexpr int kPromptColumn = 5;
constexpr int kReplyLastRow = 23;

// Blanks from the cursor to the end of row 23.
void blankToEndOfArea(Console& console) {
  const Page& page = console.model().activePage();
  int cells = (23 - page.cursorRow) * kColumns + (kColumns - page.cursorColumn + 1);
  if (cells > 0) console.write(std::string(static_cast<std::size_t>(cells), ' '));
}

void drawOptions(Console& console, const OptionTable& options, const Question& question) {
  int count = question.optionCount;
  // A section whose end-text line came after its options points past its
  // own records; a position beyond the table shows as an empty option.
  auto optionText = [&](int n, std::size_t width) {
    long record = static_cast<long>(question.firstOption) + n - 1;
    std::string text = OptionTable::holds(record) ? std::string(options.at(record).text.first(width))
                                                  : std::string(width, ' ');
    return formatPattern("##) ", n) + text;
  };
  if (count < 10) {
    for (int n = 1; n <= count; ++n) {
      console.position(n + 8, 5, false);
      console.write(optionText(n, 70));
    }
    console.position(count + 9, 5, false);
  } else {
    for (int n = 1; n <= count; ++n) {
      console.position(n <= 10 ? n + 8 : n - 2, n <= 10 ? 5 : 45, false);
      console.write(optionText(n, 31));
    }
    console.position(count - 1, 45, false);
  }
  console.write(formatPattern("##) ", count + 1) + "Other");
}

// The reply to "Other" as typed after "Please specify: ": blanks at the
// start are skipped; a reply in double quotes is taken up to the closing
// quote, and only blanks may follow it; any other reply runs to the end of
// the line without its trailing blanks and may hold neither a comma nor the
// results line's separator. So no reply can end its field early and
// change another field of the line. nullopt when the line breaks these
// rules.
std::optional<std::string> takeReply(std::string_view line, std::string_view separator) {
  std::size_t start = line.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return std::string();
  line.remove_prefix(start);
  if (line.front() == '"') {
    std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::string(line.substr(1));
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, close - 1));
  }
  std::string_view reply = line.substr(0, line.find_last_not_of(' ') + 1);
  if (reply.find(',') != std::string_view::npos || reply.find(separator) != std::string_view::npos) return std::nullopt;
  return std::string(reply);
}

// Reads the "Other" reply. The first prompt stands on row 22 and the reply
// may run on to the end of row 23. After a refused line, rows 22 and 23 are
// blanked, "Redo from start" stands on row 22 and the prompt again on row
// 23, where the reply has the rest of that row. The reply never reaches
// row 24, so the frame is never written to and the screen never scrolls.
std::string readOtherReply(Console& console, std::string_view separator, TextEncoding heldBy) {
  blankRow(console, 22);
  int promptRow = 22;
  for (;;) {
    console.position(promptRow, kPromptColumn, false);
    console.write(kPrompt);
    int replyColumn = kPromptColumn + static_cast<int>(sizeof kPrompt - 1);
    std::size_t room = static_cast<std::size_t>((kReplyLastRow - promptRow) * kColumns + (kColumns - replyColumn + 1));
    std::string line = readLine(console, room, heldBy);
    console.setCursorVisible(false);
    if (std::optional<std::string> reply = takeReply(line, separator)) return *reply;
    blankRow(console, 22);
    blankRow(console, 23);
    console.position(22, kPromptColumn, false);
    console.write("Redo from start");
    promptRow = 23;
  }
}

// Asks the follow-on questions of option n. An entry that names no stored
// question, or a question still being asked further out (which would
// otherwise ask questions without end), is passed over.
void askFollowOns(InterviewScreen& screen, int position, int n) {
  const Questionnaire& questionnaire = screen.questionnaire;
  Interview& interview = screen.interview;
  for (int entry : followOnEntries(questionnaire, position, n)) {
    int q = questionnaire.followOns.at(entry);
    if (!questionnaire.storedQuestion(q)) continue;
    const std::vector<int>& outer = interview.askingFollowOnsOf;
    if (std::find(outer.begin(), outer.end(), q) != outer.end()) continue;
    interview.currentQuestionIndex = q;
    askQuestion(screen, q);
  }
}

}  // namespace

void askOptionsQuestion(InterviewScreen& screen, int position) {
  Console& console = screen.console;
  const Question& question = screen.questionnaire.question(position);
  AnswerList& answers = screen.interview.answers;
  int count = question.optionCount;

  console.setColours(7, 1);
  for (int row = 5; row <= 8; ++row) blankRow(console, row);
  console.position(6, 2, false);
  console.write(formatPattern("##) ", question.number));
  writeWrapped(console, question.prompt.view(), 74, 6, 6);
  blankToEndOfArea(console);
  drawOptions(console, screen.questionnaire.options, question);

  int choice = 0;
  for (;;) {
    console.position(21, 5, false);
    console.write("Please enter your choice: ");
    choice = readChoiceNumber(console, screen.clock, 21, 31);
    if (choice >= 1 && choice <= count + 1) break;
    console.position(22, 5, false);
    console.write("PLEASE ENTER A CHOICE IN THE RANGE 1 to " + generalNumberText(count + 1));
  }

  if (choice == count + 1) {
    answers.at(position) = "\"" + readOtherReply(console, screen.questionnaire.separator, screen.resultsEncoding) + "\"";
    return;
  }
  answers.at(position) = std::to_string(choice);
  std::vector<int>& outer = screen.interview.askingFollowOnsOf;
  outer.push_back(position);
  askFollowOns(screen, position, choice);
  outer.pop_back();
}
