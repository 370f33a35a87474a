#include "results/user_identity.h"

#include <initializer_list>

#include "console/cell_text.h"
#include "console/cp437.h"
#include "console/program_end.h"
#include "console/unicode_glyphs.h"
#include "platform/text_lines.h"
#include "results/results_fields.h"

namespace {

// The longest name the shell's reply holds (its field ends with code 0).
constexpr std::size_t kLoginNameLimit = kReplyNameSize - 1;

// `name` without a UTF-8 character that the shell's field cut short: its
// lead byte and the continuation bytes that made it into the field.
std::string_view withoutCutCharacter(std::string_view name) {
  std::size_t lead = name.size();
  while (lead > 0 && name.size() - lead < 3 && (static_cast<unsigned char>(name[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return name;
  auto b = static_cast<unsigned char>(name[lead - 1]);
  std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  return name.size() - (lead - 1) < length ? name.substr(0, lead - 1) : name;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Character `c` of a login name as a file in `encoding` holds it; a
// character code page 437 lacks gives its plain ASCII stand-in.
std::string fileCharacter(char32_t c, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return utf8(c);
  if (std::optional<std::uint8_t> byte = unicodeToCp437(c)) return std::string(1, static_cast<char>(*byte));
  return std::string(1, asciiStandIn(c));
}

// The session's login name `name` as the results file holds it (see
// queryUserId).
std::string recordedLoginName(std::string_view name, const ResultsLayout& layout) {
  const std::string_view standIn = layout.separator == "?" ? "_" : "?";
  std::string recorded;
  for (char32_t c : composedCharacters(name)) {
    std::string bytes = isControl(c) ? std::string() : fileCharacter(c, layout.encoding);
    auto first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    // A code page 437 glyph below 32 is written as that control code.
    bool breaksTheLine = bytes.empty() || bytes == layout.separator || bytes == "\"" ||
                         (bytes.size() == 1 && (first < 0x20 || first == 0x7F));
    std::string_view piece = breaksTheLine ? standIn : std::string_view(bytes);
    if (recorded.size() + piece.size() > kLoginNameLimit) break;  // composing may lengthen it
    recorded += piece;
  }
  return recorded;
}

}  // namespace

void queryUserId(Identity& identity, const LoginNameSource& login, const ResultsLayout& layout) {
  NetWareShell shell(login);
  NetWareRecords& records = identity.netWare;
  std::uint8_t connection = shell.getConnectionNumber();
  records.call = {2, 0, kGetConnectionInformation, connection};
  // The reply size goes in before each call; the rest keeps what the last
  // query left (all zero before the first).
  records.reply[0] = kReplyAreaSize;
  records.reply[1] = 0;
  shell.getConnectionInformation(records.call, records.reply);
  const char* name = reinterpret_cast<const char*>(records.reply.data()) + kReplyNameOffset;
  std::string_view given(name, kReplyNameSize);
  std::size_t end = given.find('\0');
  // Without a code 0 the name filled the field: its first 47 bytes count.
  if (end == std::string_view::npos) given = withoutCutCharacter(given.substr(0, kLoginNameLimit));
  else given = given.substr(0, end);
  identity.userId = recordedLoginName(given, layout);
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
