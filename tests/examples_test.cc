// The sample questionnaires shipped in examples/ read without a fault and
// show every feature of the format.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/cell_text.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"
#include "tests/support/outside_tool.h"
#include "tests/support/test_run.h"

namespace {

// Reads examples/`name` as an interview run does and checks that it shows
// every feature of the format, into t.questionnaire.
void readsCleanlyWithEveryFeature(TestRun& t, const std::string& name) {
  Settings& settings = t.settings;
  Questionnaire& questionnaire = t.questionnaire;
  settings.definitionFileName = std::string(TOVI_SOURCE_DIR) + "/examples/" + name;
  ASSERT_EQ(endStatus([&] {
              readMainSection(questionnaire, settings.definitionFileName, t.faults);
              t.console.clearScreen();  // the title screen stands in an interview run
              readQuestionSections(questionnaire, settings.definitionFileName, t.faults);
            }),
            -1)
      << t.row(1) << "\n" << t.row(2);
  EXPECT_EQ(t.terminal.teletypeOutput(), "");
  EXPECT_FALSE(questionnaire.subtitle.empty());
  EXPECT_FALSE(questionnaire.endText.empty());

  bool types[3] = {};
  bool skipped = false;
  bool nestedFollowOn = false;
  for (int i = 1; i < questionnaire.nextQuestionIndex; ++i) {
    const Question& q = questionnaire.question(i);
    types[0] |= q.isType("BAR");
    types[1] |= q.isType("OPT");
    types[2] |= q.isType("YES");
    skipped |= q.skipInSequence == 1;
    EXPECT_NE(q.help.view(), std::string(80, '\0')) << "question " << i << " has no help line";
    if (!q.isType("OPT")) continue;
    for (int n = 1; n <= q.optionCount; ++n) {
      const Option& after = questionnaire.options.at(q.firstOption + n);
      for (int f = 0; f < after.followOnCount; ++f) {
        int target = questionnaire.followOns.at(after.firstFollowOn + f);
        EXPECT_TRUE(questionnaire.storedQuestion(target)) << "question " << i << " option " << n;
        // A follow-on that is asked only as a follow-on and has follow-ons itself.
        if (questionnaire.storedQuestion(target) && questionnaire.question(target).skipInSequence == 1 && q.skipInSequence == 1)
          nestedFollowOn = true;
      }
    }
  }
  EXPECT_TRUE(types[0] && types[1] && types[2]);
  EXPECT_TRUE(skipped);
  EXPECT_TRUE(nestedFollowOn);
}

TEST(Examples, CanteenReadsCleanly) {
  TestRun t;
  readsCleanlyWithEveryFeature(t, "canteen.dat");
  EXPECT_EQ(t.questionnaire.title, "Staff Canteen Survey");
}

// The second sample is German, written in UTF-8, with a separator of its
// own and a prompt long enough to wrap.
TEST(Examples, WochenmarktReadsCleanlyInUtf8) {
  TestRun t;
  readsCleanlyWithEveryFeature(t, "wochenmarkt.dat");
  EXPECT_EQ(t.questionnaire.encoding.own, TextEncoding::utf8);
  EXPECT_EQ(t.questionnaire.title, "Umfrage zum Kölner Wochenmarkt");
  EXPECT_EQ(t.questionnaire.separator, ";");
  bool wraps = false;
  for (int i = 1; i < t.questionnaire.nextQuestionIndex; ++i)
    wraps |= characterCount(t.questionnaire.question(i).prompt.trimmed()) > 74;
  EXPECT_TRUE(wraps);
}

// The station's unit, as systemd reads it: no unknown key, no bad value.
// It names the installed program and its man page; the copy checked here
// names the built one and leaves the manual out.
TEST(Examples, StationServiceUnitVerifies) {
  if (!toolAvailable("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/examples/tovi-station.service");
  ASSERT_TRUE(in);
  std::string unit;
  bool station = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Documentation=", 0) == 0) continue;
    if (line.rfind("ExecStart=/usr/bin/tovi --station ", 0) == 0) {
      line.replace(0, std::string("ExecStart=/usr/bin/tovi").size(), std::string("ExecStart=") + TOVI_BINARY);
      station = true;
    }
    unit += line + "\n";
  }
  EXPECT_TRUE(station) << "ExecStart= runs no station";
  for (const char* setting : {"StandardInput=tty\n", "TTYPath=/dev/tty", "StandardError=journal\n", "Restart=no\n"})
    EXPECT_NE(unit.find(setting), std::string::npos) << setting;
  TempDir dir;
  ToolRun verify = runTool({"systemd-analyze", "verify", dir.write("tovi-station.service", unit)});
  EXPECT_EQ(verify.status, 0) << verify.errors;
  EXPECT_EQ(verify.errors + verify.output, "");
}

}  // namespace
