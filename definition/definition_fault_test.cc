#include "definition/definition_fault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"

namespace {

struct Found {
  FaultKind kind;
  long line;
  int question;
  std::string text;
  bool operator==(const Found&) const = default;
};

std::vector<Found> collect(const std::string& file) {
  Questionnaire questionnaire;
  CollectingFaultSink faults;
  TextLines main(file, CtrlZ::endsFile);
  readMainSection(questionnaire, "SURVEY.DAT", main, faults);
  TextLines sections(file, CtrlZ::endsFile);
  readQuestionSections(questionnaire, sections, faults);
  std::vector<Found> found;
  for (const DefinitionFault& f : faults.faults()) found.push_back({f.kind, f.line, f.question, f.text});
  return found;
}

// With a sink that returns, the readers go on after each fault: every
// fault of the file is found, in file order, with its physical line (CR,
// CR LF and LF line ends mixed) and what its message needs.
TEST(CollectingFaultSink, CollectedWithTheirLines) {
  const std::string file =
      "[Main]\r\n"                      // 1: no Title= anywhere
      "[01]\r\n"                        // 2
      "Type=YES\r"                      // 3
      "Type=BAR\n"                      // 4: a second TYPE=
      "Prompt=Fine?\r\n"                // 5
      "[02]\r\n"                        // 6: no PROMPT=
      "Type=OPT\r\n"                    // 7
      "Fol=01\r\n"                      // 8: before the first OPT=
      "Opt=One\r\n"                     // 9
      "[03]\r\n"                        // 10
      "Type=XYZ\r\n"                    // 11: no such type
      "Prompt=Which?\r\n"               // 12
      "[04]\r\n"                        // 13
      "Type=BAR\r\nPrompt=How?\r\nLo=Low\r\n"  // 14-16: no HI=
      "[05]\r\n";                       // 17: the last line is no header
  std::vector<Found> expected = {
      {FaultKind::noTitle, 0, 0, ""},
      {FaultKind::duplicateKeyword, 4, 1, "TYPE="},
      {FaultKind::followOnBeforeOption, 8, 2, ""},
      {FaultKind::noPrompt, 6, 2, ""},
      {FaultKind::badType, 11, 3, "XYZ"},
      {FaultKind::noBarEnd, 13, 4, "HI="},
  };
  EXPECT_EQ(collect(file), expected);
}

// A full table is reported once, at the header of the section that passes
// its capacity, and so are too many options; the pass goes on to the end
// of the file, storing nothing more in the full table.
TEST(CollectingFaultSink, FullTableIsReportedOnceAndThePassGoesOn) {
  std::string file = "Title=Many\r\n[01]\r\nType=OPT\r\nPrompt=Many?\r\n";  // lines 1 to 4
  for (int i = 0; i < 101; ++i) file += "Opt=x\r\n";                          // 5 to 105
  file += "Prompt=again\r\n[02]\r\nType=OPT\r\nPrompt=More?\r\nOpt=y\r\n";    // 106 to 110
  Questionnaire questionnaire;
  CollectingFaultSink faults;
  TextLines lines(file, CtrlZ::endsFile);
  readQuestionSections(questionnaire, lines, faults);
  std::vector<Found> found;
  for (const DefinitionFault& f : faults.faults()) found.push_back({f.kind, f.line, f.question, f.text});
  std::vector<Found> expected = {
      {FaultKind::tooManyOptions, 2, 1, ""},
      {FaultKind::tableFull, 2, 1, ""},
      {FaultKind::duplicateKeyword, 106, 1, "PROMPT="},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(faults.faults()[2].earlierLine, 4);
  EXPECT_EQ(questionnaire.questionCount(), 2);
  EXPECT_EQ(questionnaire.question(2).prompt.trimmed(), "More?");
}

}  // namespace
