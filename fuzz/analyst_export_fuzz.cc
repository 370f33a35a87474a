// The analyst's exports over arbitrary results files (input: see
// results_input.h): every line's fields counted as FieldSplitter splits
// them; the line check of the file equal to that of two pieces of it
// appended; the CSV rows and the HTML page valid UTF-8 with no control
// character but their line ends, whatever bytes the answers hold.
#include <utf8proc.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/results_input.h"
#include "platform/text_lines.h"
#include "results/analyst_export.h"
#include "results/export_questionnaire.h"
#include "results/line_fit_check.h"
#include "results/results_fields.h"

namespace {

// Valid UTF-8 without a control character other than those `allowed`.
bool cleanText(std::string_view text, std::string_view allowed) {
  const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t pos = 0; pos < size;) {
    utf8proc_int32_t c = 0;
    utf8proc_ssize_t length = utf8proc_iterate(data + pos, size - pos, &c);
    if (length <= 0) return false;
    if ((c < 0x20 || c == 0x7F) && allowed.find(static_cast<char>(c)) == std::string_view::npos) return false;
    pos += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MemoryFile file;
  if (size < 3) return 0;
  ResultsInput in = readResultsInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const ResultsLayout& layout = in.layout;
  int questions = in.questionnaire.questionCount();

  std::vector<std::string> lines;
  TextLines reader(in.results, CtrlZ::endsFile);
  for (std::string line; reader.next(line);) {
    if (countFields(line, layout.separator) != splitFieldCount(line, layout.separator)) std::abort();
    lines.push_back(line);
  }
  LineFitCheck whole(questions, layout.withUserId, layout.withTimeStamp, layout.separator);
  LineFitCheck first(questions, layout.withUserId, layout.withTimeStamp, layout.separator);
  LineFitCheck second(questions, layout.withUserId, layout.withTimeStamp, layout.separator);
  std::size_t cut = lines.empty() ? 0 : static_cast<std::size_t>(in.pieces) % (lines.size() + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    whole.check(lines[i]);
    (i < cut ? first : second).check(lines[i]);
  }
  first.append(second);
  if (first.summary("R", true) != whole.summary("R", true)) std::abort();

  file.hold(in.results);
  ExportQuestionnaire form = exportQuestionnaire(in.questionnaire, layout);
  for (AnalystExport kind : {AnalystExport::csvTexts, AnalystExport::csvCodes, AnalystExport::html}) {
    std::string out;
    ExportRun run = writeAnalystExport(kind, file.name, form, layout.encoding, "today",
                                       [&out](std::string_view piece) { out += piece; });
    if (!run.opened || run.lines != whole.lines() || run.leftOut < whole.misfits()) std::abort();
    if (!cleanText(out, kind == AnalystExport::html ? "\n" : "\r\n")) std::abort();
  }
  return 0;
}
