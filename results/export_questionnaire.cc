/*
 * Turns a questionnaire and its results layout into one ExportQuestionnaire of unpadded strings.
 * The questionnaire's texts are decoded here, while layout.encoding is only carried along in
 * answers, for decoding the typed replies later.
 */
#include "results/export_questionnaire.h"

#include "results/export_text.h"

namespace {

// The option or end text at `position`; empty outside the table, as the
// report shows blanks there.
std::string optionText(const Questionnaire& questionnaire, long position, TextEncoding encoding) {
  if (!OptionTable::holds(position)) return {};
  return exportPaddedText(questionnaire.options.at(position).text.view(), encoding);
}

}  // namespace

ExportQuestionnaire exportQuestionnaire(const Questionnaire& questionnaire, const ResultsLayout& layout) {
  // The readers hold every text as cell text, UTF-8.
  const TextEncoding textsEncoding = TextEncoding::utf8;
  ExportQuestionnaire form;
  form.title = exportPaddedText(questionnaire.title, textsEncoding);
  form.subtitle = exportPaddedText(questionnaire.subtitle, textsEncoding);
  form.separator = layout.separator;
  form.withUserId = layout.withUserId;
  form.withTimeStamp = layout.withTimeStamp;
  form.answers = layout.encoding;
  // Questions count from 1 here, and question i lands in form.questions[i - 1].
  for (int i = 1; i <= questionnaire.questionCount(); ++i) {
    const Question& q = questionnaire.question(i);
    ExportQuestion question;
    question.number = q.number;
    question.kind = q.kind();
    question.prompt = exportPaddedText(q.prompt.view(), textsEncoding);
    if (question.kind == QuestionKind::options) {
      // With firstOption 5 and optionCount 3 this reads positions 5, 6 and 7. A position outside
      // the table still adds an empty string, so the later options keep their numbers.
      for (int j = 1; j <= q.optionCount; ++j)
        question.options.push_back(optionText(questionnaire, static_cast<long>(q.firstOption) + j - 1, textsEncoding));
    } else if (question.kind == QuestionKind::bar) {
      // The two end texts stand at neighbouring positions, the low end first.
      question.lowText = optionText(questionnaire, q.firstOption, textsEncoding);
      question.highText = optionText(questionnaire, static_cast<long>(q.firstOption) + 1, textsEncoding);
    }
    form.questions.push_back(std::move(question));
  }
  return form;
}
