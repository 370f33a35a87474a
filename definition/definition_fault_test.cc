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
      {FaultKind::badType, 11, 3, ""},
      {FaultKind::noBarEnd, 13, 4, "HI="},
  };
  EXPECT_EQ(collect(file), expected);
}

// A full table ends the pass: it is the last fault, and the readers return.
TEST(CollectingFaultSink, FullTableEndsThePass) {
  std::string file = "Title=Many\r\n[01]\r\nType=OPT\r\nPrompt=Many?\r\n";
  for (int i = 0; i < 101; ++i) file += "Opt=x\r\n";
  file += "Prompt=again\r\n";
  std::vector<Found> found = collect(file);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.back().kind, FaultKind::tableFull);
  EXPECT_EQ(found.back().line, 4 + 101);  // the 101st option line
  EXPECT_EQ(found.front().kind, FaultKind::tooManyOptions);
  EXPECT_EQ(found.front().line, 4 + 20);  // the 20th option line
}

}  // namespace
