#include "results/user_identity.h"

#include <algorithm>
#include <initializer_list>

#include "console/program_end.h"
#include "platform/text_lines.h"
#include "results/results_fields.h"

void queryUserId(Identity& identity, const LoginNameSource& login) {
  NetWareShell shell(login);
  NetWareRecords& records = identity.netWare;
  std::uint8_t connection = shell.getConnectionNumber();
  records.call = {2, 0, kGetConnectionInformation, connection};
  // The reply size goes in before each call; the rest keeps what the last
  // query left (all zero before the first).
  records.reply[0] = kReplyAreaSize;
  records.reply[1] = 0;
  shell.getConnectionInformation(records.call, records.reply);
  auto name = records.reply.begin() + kReplyNameOffset;
  auto end = std::find(name, name + kReplyNameSize, 0);
  if (end == name + kReplyNameSize) end = name + (kReplyNameSize - 1);  // no code 0: 47 bytes
  identity.userId.assign(name, end);
}

bool holdsLineOf(TextLines& lines, std::string_view separator, std::string_view userId) {
  std::string line;
  while (lines.next(line)) {
    FieldSplitter fields(line, separator);
    std::string_view first = fields.next();
    if (!first.empty() && first == userId) return true;
  }
  return false;
}

namespace {

// The refusal's pattern: `reason` and the key prompt over the progress
// message, the wait for any key, then `ending` on a cleared screen, and
// the run ends with `status`.
[[noreturn]] void refuse(Console& console, std::string_view reason, std::initializer_list<std::string_view> ending,
                         int status) {
  console.setColours(7, 1);
  console.position(21, 40, false);
  console.writeLine(reason);
  console.position(22, 40, false);
  console.writeLine("Please hit any key to exit...");
  console.waitKey();
  console.setColours(7, 0);
  console.clearScreen();
  console.setCursorVisible(false);
  for (std::string_view line : ending) console.writeLine(line);
  throw ProgramEnd{status};
}

}  // namespace

void showOnceOnlyRefusal(Console& console) {
  refuse(console, "YOU HAVE ALREADY COMPLETED THIS SURVEY",
         {"Questionnaire aborted because you are only allowed", "to complete it once!"}, kExitRefused);
}

void checkPriorCompletion(Console& console, const std::string& resultsFileName, std::string_view separator,
                          std::string_view userId) {
  // Without a name every respondent would pass: the check cannot hold.
  if (userId.empty())
    refuse(console, "NO LOGIN NAME: ONCE-ONLY CANNOT CHECK",
           {"Questionnaire aborted because /U needs your login name,", "and this session has none."},
           kExitWrongInput);
  bool completed = false;
  {
    TextFile file(resultsFileName, CtrlZ::endsFile, FileKind::regularOrDevice);
    completed = holdsLineOf(file.lines(), separator, userId);
  }  // closed before the refusal
  if (completed) showOnceOnlyRefusal(console);
}

bool completedIn(std::string_view text, std::string_view separator, std::string_view userId) {
  TextLines lines(text, CtrlZ::endsFile);
  return holdsLineOf(lines, separator, userId);
}
