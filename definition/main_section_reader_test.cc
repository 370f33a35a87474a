/*
 * Runs the main-section pass over small files in a temporary directory and compares what it leaves
 * in the questionnaire, how it ends and what it prints. A table drives the files that have a title
 * line; separate tests cover a missing title, a name in other case, a missing file and a Ctrl-Z.
 * Expected texts are decoded before the comparison, as the pass decodes what it reads.
 */
#include "definition/main_section_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_encoding.h"
#include "tests/support/test_run.h"

namespace {

using namespace std::string_literals;

// The texts of these files are code page 437 bytes; the questionnaire
// holds them as cell text.
std::string cp437(std::string_view bytes) { return decodeText(bytes, TextEncoding::cp437); }

struct MainCase {
  const char* name;
  std::string file;
  // "" for the default title; the file name is added to it then.
  std::string title;
  std::string subtitle;
  std::string endText;
  // A single code page 437 byte, decoded before comparing because its cell text can take several
  // bytes.
  char separator;
  // Lines with "[" in column 1, so "[Main]" and the unclosed "[x" count too.
  int bracketLines;
};

const std::string kDefault = "Marvolen - datafile ";

// Columns decide each value: in "Title =Food" the "=" is the seventh character, so the title is
// "=Food", and in "sep:......#" the "#" is the eleventh. Texts with a zero byte need the s suffix,
// as a plain literal would end there when turned into a std::string.
const MainCase kMainCases[] = {
    {"title only", "Title=Canteen survey\r\n", "Canteen survey", "", "", ',', 0},
    {"title without line end", "Title=Canteen", "Canteen", "", "", ',', 0},
    {"lower case keyword", "title=lower\r\n", "lower", "", "", ',', 0},
    {"empty title gives the default", "Title=\r\n", "", "", "", ',', 0},
    {"blank title stays", "Title=   \r\n", "   ", "", "", ',', 0},
    {"colon in place of =", "Title:Food\r\n", "Food", "", "", ',', 0},
    {"blank before =", "Title =Food\r\n", "=Food", "", "", ',', 0},
    {"only three letters count", "TITLExFood\r\n", "Food", "", "", ',', 0},
    {"value as written", "Title= Mixed Case  \r\n", " Mixed Case  ", "", "", ',', 0},
    {"last title wins", "Title=One\r\nTitle=Two\r\n", "Two", "", "", ',', 0},
    {"subtitle and end text", "Title=T\r\nSubTitle=Sub\r\nEnd=Thank you\r\n", "T", "Sub", "Thank you", ',', 0},
    {"later subtitle wins", "Title=T\r\nSubTitle=First\r\nsubtitle=Second\r\n", "T", "Second", "", ',', 0},
    {"separator in column 11", "Title=T\r\nSeparator=;\r\n", "T", "", "", ';', 0},
    {"separator line too short", "Title=T\r\nSeparator=\r\n", "T", "", "", ',', 0},
    {"blank separator", "Title=T\r\nSeparator= \r\n", "T", "", "", ' ', 0},
    {"first character of several", "Title=T\r\nSeparator=;|\r\n", "T", "", "", ';', 0},
    {"last separator wins, even short", "Title=T\r\nSeparator=;\r\nSEP\r\n", "T", "", "", ',', 0},
    {"separator from its column", "Title=T\r\nsep:......#\r\n", "T", "", "", '#', 0},
    {"comment beginning with end", "Title=T\r\nend of the main section\r\n", "T", "", "of the main section", ',', 0},
    {"empty end text", "Title=T\r\nEnd=\r\n", "T", "", "", ',', 0},
    {"bracket lines", "[Main]\r\nTitle=T\r\n[01]\r\nType=YES\r\n[02]\r\n[03]\r\n[x\r\n", "T", "", "", ',', 5},
    {"bracket not in column 1", " [01]\r\nTitle=T\r\n", "T", "", "", ',', 0},
    {"lines anywhere count", "[01]\r\nType=YES\r\nPrompt=P\r\nTitle=Late\r\nEnd=Bye", "Late", "", "Bye", ',', 1},
    {"three letters make a title line", "T\r\nTi\r\n\r\nTit\r\n", "", "", "", ',', 0},
    {"lone LF and CR", "Title=A\nSubTitle=B\rEnd=C", "A", "B", "C", ',', 0},
    {"any byte value", "Title=\xb0\x1b[2J\0\xff\r\n"s, "\xb0\x1b[2J\0\xff"s, "", "", ',', 0},
    {"one byte separator of any value", "Title=T\r\nSeparator=\x01\r\n", "T", "", "", '\x01', 0},
};

TEST(MainSection, Cases) {
  for (const MainCase& c : kMainCases) {
    TempDir dir;
    // Each case needs a new questionnaire, since the pass does not clear the texts and an earlier
    // subtitle would show up in a later case.
    TestRun t;
    t.settings.definitionFileName = dir.write("SURVEY.DAT", c.file);
    // Each file of the table has a title line, so the pass does not end with kExitWrongInput.
    EXPECT_EQ(endStatus([&] { readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults); }), -1) << c.name;
    const Questionnaire& s = t.questionnaire;
    std::string title = c.title.empty() ? kDefault + t.settings.definitionFileName : c.title;
    EXPECT_EQ(s.title, cp437(title)) << c.name;
    EXPECT_EQ(s.subtitle, cp437(c.subtitle)) << c.name;
    EXPECT_EQ(s.endText, cp437(c.endText)) << c.name;
    EXPECT_EQ(s.separator, cp437(std::string(1, c.separator))) << c.name;
    EXPECT_EQ(s.bracketLineCount, c.bracketLines) << c.name;
    EXPECT_EQ(t.terminal.teletypeOutput(), "") << c.name;
  }
}

const char kNoTitleWarning[] =
    "Tovi:  WARNING\n"
    "       No Title text has been found in the data file.\n"
    "       Note you can optionally add a sub-title and\n"
    "       end-text as well.\n";

TEST(MainSection, NoTitleWarning) {
  // None of these has a line whose first three characters are TIT in capitals: " Title=Indented"
  // gives " TI", and "TI" is too short.
  const char* files[] = {
      "",                                                           // empty file
      "\r\n",                                                       // one blank line
      " Title=Indented\r\n",                                        // not in column 1
      "[Main]\r\nSubTitle=S\r\n[01]\r\nType=YES\r\nPrompt=Fine?\r\n",  // valid sections
      "Tl=x\r\nTI\r\n",
  };
  for (const char* file : files) {
    TempDir dir;
    TestRun t;
    t.settings.definitionFileName = dir.write("SURVEY.DAT", file);
    EXPECT_EQ(endStatus([&] { readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults); }), kExitWrongInput) << file;
    EXPECT_EQ(t.terminal.teletypeOutput(), kNoTitleWarning) << file;
    EXPECT_FALSE(t.console.screenMode()) << file;  // nothing cleared
  }
}

TEST(MainSection, NameResolvedLikeDos) {
  TempDir dir;
  // The file is written in lower case and asked for in capitals, so the pass must find it whatever
  // the case. The empty title line then brings the name into the title, where the test can see
  // which spelling was used.
  dir.write("survey.dat", "Title=\r\n");
  TestRun t;
  t.settings.definitionFileName = dir.file("SURVEY.DAT");
  readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults);
  // The default title names the file as the command line gave it.
  EXPECT_EQ(t.questionnaire.title, kDefault + dir.file("SURVEY.DAT"));
}

TEST(MainSection, VanishedFileIsAFileFailure) {
  TempDir dir;
  TestRun t;
  t.settings.definitionFileName = dir.file("GONE.DAT");
  // The failure is an exception and not a fault given to the sink, so an absent file is not taken
  // for one without a title.
  EXPECT_THROW(readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults), FileFailure);
}

}  // namespace

TEST(MainSectionCtrlZ, ACtrlZEndsTheDefinitionFile) {
  TempDir dir;
  TestRun t;
  // If the second title were read, it would win as the later one and the title would be "After".
  // The T is no hex digit, so it ends the escape.
  t.settings.definitionFileName = dir.write("Z.DAT", "Title=Before\r\n\x1aTitle=After\r\n");
  readMainSection(t.questionnaire, t.settings.definitionFileName, t.faults);
  EXPECT_EQ(t.questionnaire.title, "Before");
}
