#include "results/analyst_export.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/usable_cores.h"
#include "results/answer_reader.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results/line_fit_check.h"
#include "results/results_encoding.h"
#include "results/summary_tally.h"

namespace {

// CSV rows are made from pieces of about this much of the file, so the
// rows of one piece per thread are all the output held at once (rows take
// up to about twice the bytes of their lines).
constexpr std::int64_t kRowsPieceBytes = 32 * 1024;

}  // namespace

ExportRun writeAnalystExport(AnalystExport kind, const std::string& resultsFileName,
                             const ExportQuestionnaire& questionnaire, std::optional<TextEncoding> definitionOwn,
                             const std::string& reportDate, const std::function<void(std::string_view)>& write) {
  ExportRun run;
  OpenFile input(openByDosName(resultsFileName, O_RDONLY));
  if (!input.isOpen()) {
    run.error = errno;
    return run;
  }
  run.opened = true;
  ExportQuestionnaire form = questionnaire;
  form.answers = decideResultsEncoding(definitionOwn, ResultsUse::reading, input.fd(), resultsFileName).encoding;

  LineFitCheck check(static_cast<int>(form.questions.size()), form.withUserId, form.withTimeStamp, form.separator);
  if (kind == AnalystExport::html) {
    // Counts add up: the file is read in pieces side by side, each with a
    // tally and a check of its own, added in the file's order.
    std::vector<ByteRange> cuts = piecesToRead(input.fd(), resultsFileName);
    std::vector<SummaryTally> tallies(cuts.size(), SummaryTally(form));
    std::vector<LineFitCheck> checks(cuts.size(), check);
    std::size_t counted = readPiecesSideBySide(
        input.fd(), resultsFileName, CtrlZ::endsFile, cuts, static_cast<int>(cuts.size()),
        [&](std::size_t i, TextLines& lines) {
          AnswerReader reader(form);
          std::string line;
          ReadLine read;
          while (lines.next(line))
            if (reader.read(line, checks[i], read)) tallies[i].add(read);
        });
    SummaryTally tally(form);
    for (std::size_t i = 0; i < counted; ++i) {
      tally.append(tallies[i]);
      check.append(checks[i]);
    }
    write(renderHtmlReport(tally.summary(check.misfits(), reportDate)));
  } else {
    // Rows keep the file's order: small pieces are read side by side and
    // their rows go out in the file's order as soon as those before them
    // are out.
    const bool codes = kind == AnalystExport::csvCodes;
    std::string header;
    CsvExport(form, codes).appendHeader(header);
    write(header);
    std::vector<ByteRange> cuts = piecesOfAbout(input.fd(), resultsFileName, kRowsPieceBytes);
    std::vector<std::string> rows(cuts.size());
    std::vector<LineFitCheck> checks(cuts.size(), check);
    readPiecesInOrder(
        input.fd(), resultsFileName, CtrlZ::endsFile, cuts, std::min(usableCores(), kMostPieces),
        [&](std::size_t i, TextLines& lines) {
          AnswerReader reader(form);
          CsvExport csv(form, codes);
          std::string line;
          ReadLine read;
          rows[i].reserve(static_cast<std::size_t>(2 * kRowsPieceBytes));
          while (lines.next(line))
            if (reader.read(line, checks[i], read)) csv.appendRow(read, rows[i]);
        },
        [&](std::size_t i) {
          check.append(checks[i]);
          write(rows[i]);
          std::string().swap(rows[i]);
        });
  }
  run.lines = check.lines();
  run.leftOut = check.misfits();
  run.told = check.summary(resultsFileName, true);
  return run;
}
