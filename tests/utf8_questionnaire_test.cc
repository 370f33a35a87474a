// A questionnaire written in UTF-8, from the definition file through every
// screen to the results file: European languages, a euro sign, a
// decomposed letter; and the same questionnaire saved in code page 437,
// which must look exactly the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "console/cell_text.h"
#include "console/text_encoding.h"
#include "tests/support/test_run.h"
#include "tests/support/tovi_run.h"

namespace {

// German, French, Polish, Greek and Russian; "Crème brûlée" with its
// accents as combining marks, which the reader composes.
const std::string kDefinition =
    "[Main]\r\n"
    "Title=Umfrage in Köln\r\n"
    "SubTitle=Café, żółć, Ελλάδα, Москва\r\n"
    "End=Danke schön – dziękujemy – спасибо\r\n"
    "Separator=§\r\n"
    "[01]\r\n"
    "Type=OPT\r\n"
    "Prompt=Möchten Sie mehr Gemüse? (€ 2,50) Voulez-vous un café? Czy lubisz żurek? Θέλετε ελιές; Хотите борща?\r\n"
    "Help=Wählen Sie eine Zahl – choisissez un numéro.\r\n"
    "Opt=Ja, gern\r\n"
    "Opt=Cre\xCC\x80me bru\xCC\x82le\xCC\x81" "e\r\n"
    "Opt=Żurek z jajkiem\r\n"
    "Opt=Ελιές\r\n"
    "Opt=Борщ со сметаной\r\n"
    "[02]\r\n"
    "Type=BAR\r\n"
    "Prompt=Wie gefällt Ihnen das Essen?\r\n"
    "Lo=Überhaupt nicht gut\r\n"
    "Hi=Ausgezeichnet!\r\n"
    "[03]\r\n"
    "Type=YES\r\n"
    "Prompt=Noch einmal? Ещё раз?\r\n";

// One run of the program in-process, with the pages seen at noted points.
struct Session {
  void run(const std::string& definition, const std::vector<std::string>& switches = {}) {
    dir.write("umfrage.dat", definition);
    std::vector<std::string> arguments = {dir.file("umfrage.dat"), "/A=" + dir.file("umfrage.res")};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    runProgram(t.services(), arguments);
  }
  // Notes the page on view when the script reaches this point.
  void note() {
    t.terminal.then([this] { seen.push_back(t.terminal.shown()); });
  }
  std::string row(std::size_t page, int r) const { return seen.at(page).rowCells(r); }

  TempDir dir;
  TestRun t;
  std::vector<Page> seen;
};

struct Utf8Run : ::testing::Test, Session {};

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// `text` from `column` on a row of blanks, 80 characters.
std::string rowOf(int column, const std::string& text) {
  std::string row = std::string(static_cast<std::size_t>(column - 1), ' ') + text;
  return row + std::string(80 - characterCount(row), ' ');
}

// `text` from `column` on a shaded row of the frame.
std::string shadedRowOf(int column, const std::string& text) {
  std::size_t before = static_cast<std::size_t>(column - 1);
  return repeated("░", before) + text + repeated("░", 80 - before - characterCount(text));
}

TEST_F(Utf8Run, ReadAndShownCellForCell) {
  note();                  // 0: the title screen, waiting to start
  t.terminal.type("x");
  note();                  // 1: question 01
  t.terminal.type("6\r");  // Other
  t.terminal.typeUtf8("Щи и ł\r");
  note();                  // 2: question 02, the bar
  t.terminal.type("\r");
  note();                  // 3: question 03
  t.terminal.type("1\r");
  note();                  // 4: the closing screen
  t.terminal.type("x");
  run(kDefinition);
  ASSERT_EQ(seen.size(), 5u);

  // Capitals of every letter, centred by characters.
  EXPECT_EQ(row(0, 5), rowOf(32, "UMFRAGE IN KÖLN"));
  EXPECT_EQ(row(1, 2), shadedRowOf(32, "Umfrage in Köln"));
  EXPECT_EQ(row(1, 3), shadedRowOf(26, "(Café, żółć, Ελλάδα, Москва)"));
  // The prompt breaks at the last blank within 74 characters.
  const std::vector<std::string> question = {
      rowOf(1, ""),
      rowOf(3, "1) Möchten Sie mehr Gemüse? (€ 2,50) Voulez-vous un café? Czy lubisz żurek?"),
      rowOf(6, "Θέλετε ελιές; Хотите борща?"),
      rowOf(1, ""),
      rowOf(6, "1) Ja, gern"),
      rowOf(6, "2) Crème brûlée"),  // composed: one cell a letter
      rowOf(6, "3) Żurek z jajkiem"),
      rowOf(6, "4) Ελιές"),
      rowOf(6, "5) Борщ со сметаной"),
      rowOf(6, "6) Other"),
  };
  for (int r = 5; r <= 14; ++r) EXPECT_EQ(row(1, r), question[static_cast<std::size_t>(r - 5)]) << r;
  // The bar's ends break at 18 characters.
  EXPECT_EQ(row(2, 8), rowOf(3, "2) Wie gefällt Ihnen das Essen?"));
  EXPECT_EQ(row(2, 13), "Überhaupt nicht    ├" + repeated("───┼", 9) + "───┤ Ausgezeichnet!     ");
  EXPECT_EQ(row(2, 14), "gut" + std::string(36, ' ') + "│" + std::string(40, ' '));
  EXPECT_EQ(row(3, 6), rowOf(3, "3) Noch einmal? Ещё раз?"));
  EXPECT_EQ(row(4, 5), rowOf(32, "UMFRAGE IN KÖLN"));
  EXPECT_EQ(row(4, 6), rowOf(23, "DANKE SCHÖN – DZIĘKUJEMY – СПАСИБО"));

  // The results line in UTF-8, with the questionnaire's separator.
  EXPECT_EQ(dir.read("umfrage.res"), "\"Щи и ł\"§5§1§\r\n");
}

// What code page 437 can hold of the same languages: German, French and
// the Greek letters of the DOS character set. Saved in UTF-8 (é once
// decomposed) and in code page 437, it reads and shows the same, cell for
// cell; each file's results stay in its own encoding.
const std::string kTwin =
    "[Main]\r\n"
    "Title=Größe und Qualität\r\n"
    "SubTitle=Café à la carte, Ω und π\r\n"
    "End=Schönen Tag - à bientôt\r\n"
    "[01]\r\n"
    "Type=OPT\r\n"
    "Prompt=Wählen Sie: Crêpe, Gâteau oder Strudel? Ça dépend du µ et de l'α.\r\n"
    "Help=Eine Zahl, dann RETURN - ou « Other ».\r\n"
    "Opt=Cre\xCC\x82pe\r\n"
    "Opt=Gâteau\r\n"
    "Opt=Apfelstrudel ½ Portion\r\n"
    "[02]\r\n"
    "Type=BAR\r\n"
    "Prompt=Wie süß?\r\n"
    "Lo=Überhaupt nicht süß\r\n"
    "Hi=Sehr süß\r\n";

TEST_F(Utf8Run, CodePage437TwinLooksTheSame) {
  std::string cp437;
  for (std::string_view rest = kTwin; !rest.empty();) {
    std::size_t end = rest.find("\r\n");
    std::optional<std::string> line = encodeText(decodeText(rest.substr(0, end), TextEncoding::utf8), TextEncoding::cp437);
    ASSERT_TRUE(line) << rest.substr(0, end);
    cp437 += *line + "\r\n";
    rest.remove_prefix(end + 2);
  }
  std::vector<Page> pages[2];
  std::string results[2];
  const std::string* files[2] = {&kTwin, &cp437};
  for (int i = 0; i < 2; ++i) {
    Session r;
    r.note();
    r.t.terminal.type("x");
    r.note();
    r.t.terminal.key(keys::kF1);
    r.note();  // the hint page
    r.t.terminal.type("x4\r");
    r.t.terminal.typeUtf8("Straße à côté\r");
    r.note();
    r.t.terminal.key(keys::kLeft).type("\r");
    r.note();
    r.t.terminal.type("x");
    r.run(*files[i]);
    pages[i] = r.seen;
    results[i] = r.dir.read("umfrage.res");
  }
  ASSERT_EQ(pages[0].size(), 5u);
  ASSERT_EQ(pages[1].size(), 5u);
  // Only the capitals differ: a code page 437 questionnaire keeps its a-to-z rule.
  for (std::size_t p : {std::size_t{0}, std::size_t{4}}) {
    EXPECT_EQ(pages[0][p].rowCells(5), rowOf(31, "GRÖßE UND QUALITÄT")) << p;
    EXPECT_EQ(pages[1][p].rowCells(5), rowOf(31, "GRößE UND QUALITäT")) << p;
    for (Page& page : {std::ref(pages[0][p]), std::ref(pages[1][p])}) page.cells[4] = {};
  }
  EXPECT_EQ(pages[0][4].rowCells(6), rowOf(28, "SCHÖNEN TAG - À BIENTÔT"));
  EXPECT_EQ(pages[1][4].rowCells(6), rowOf(28, "SCHöNEN TAG - à BIENTôT"));
  pages[0][4].cells[5] = pages[1][4].cells[5] = {};
  for (std::size_t p = 0; p < pages[0].size(); ++p)
    for (int r = 1; r <= kRows; ++r) {
      EXPECT_EQ(pages[0][p].rowCells(r), pages[1][p].rowCells(r)) << "page " << p << " row " << r;
      EXPECT_TRUE(pages[0][p].cells[static_cast<std::size_t>(r - 1)] == pages[1][p].cells[static_cast<std::size_t>(r - 1)])
          << "colours, page " << p << " row " << r;
    }
  EXPECT_EQ(pages[0][1].rowCells(6), rowOf(3, "1) Wählen Sie: Crêpe, Gâteau oder Strudel? Ça dépend du µ et de l'α."));
  EXPECT_EQ(results[0], "\"Straße à côté\",4.75,\r\n");
  EXPECT_EQ(results[1], "\"Stra\xE1" "e \x85 c\x93t\x82\",4.75,\r\n");
}

// A typed character goes into the reply only when the results file can
// hold it and it fills one cell; any other rings the bell and is dropped.
TEST_F(Utf8Run, TypedCharactersTheResultsFileCannotHoldAreRefused) {
  const struct {
    const char* what;
    std::string definition;
    const char* typed;
    int bells;
    std::string results;
  } cases[] = {
      {"code page 437", "Title=T\r\nEnd=\x82\r\n[01]\r\nType=OPT\r\nPrompt=P\r\nOpt=A\r\n", "5 € é ł!", 2,
       "\"5  \x82 !\",\r\n"},
      {"UTF-8", "Title=Köln\r\n[01]\r\nType=OPT\r\nPrompt=P\r\nOpt=A\r\n", "5 € 中 e\xCC\x81!", 2,
       "\"5 €  e!\",\r\n"},
  };
  for (const auto& c : cases) {
    Session r;
    r.t.terminal.type("x2\r").typeUtf8(std::string(c.typed) + "\r").type("x");
    r.run(c.definition);
    EXPECT_EQ(r.t.terminal.bells(), c.bells) << c.what;
    EXPECT_EQ(r.dir.read("umfrage.res"), c.results) << c.what;
  }
}

// A plain ASCII questionnaire leaves the encoding to the results file: one
// that holds code page 437 text stays code page 437, any other is UTF-8.
TEST_F(Utf8Run, AsciiQuestionnaireFollowsTheResultsFile) {
  const std::string definition = "Title=T\r\n[01]\r\nType=OPT\r\nPrompt=P\r\nOpt=A\r\n";
  const struct {
    const char* what;
    std::string before;
    std::string added;
  } cases[] = {
      {"new file", "", "\"café ł\",\r\n"},
      {"ASCII lines", "1,\r\n", "\"café ł\",\r\n"},
      {"UTF-8 lines", "\"Köln\",\r\n", "\"café ł\",\r\n"},
      {"code page 437 lines", "\"K\x94ln\",\r\n", "\"caf\x82\",\r\n"},  // ł refused
  };
  for (const auto& c : cases) {
    Session r;
    if (!c.before.empty()) r.dir.write("umfrage.res", c.before);
    r.t.terminal.type("x2\r").typeUtf8("café ł\r").type("x");
    r.run(definition);
    EXPECT_EQ(r.dir.read("umfrage.res"), c.before + c.added) << c.what;
  }
}

// A UTF-8 questionnaire and a results file that already holds code page
// 437 text: the interview is refused before anything is shown, and the
// file stays as it was.
TEST_F(Utf8Run, NeverMixesTwoEncodingsInOneFile) {
  dir.write("umfrage.res", "\"K\x94ln\",\r\n");
  EXPECT_EQ(endStatus([&] { run(kDefinition); }), kExitFileFailure);
  EXPECT_FALSE(t.console.screenMode());
  EXPECT_EQ(dir.read("umfrage.res"), "\"K\x94ln\",\r\n");
}

TEST_F(Utf8Run, AnalysisOfUtf8Results) {
  // A reply that holds the separator, which is a character of two bytes.
  dir.write("umfrage.res", "2§5§1§\r\n\"Щи и ł\"§10§2§\r\n\"a§b\"§2.5§1§\r\n5§§§\r\n");
  run(kDefinition, {"/S"});
  // Columns line up by characters.
  EXPECT_EQ(t.terminal.teletypeOutput(),
            "Umfrage in Köln\n"
            "(Café, żółć, Ελλάδα, Москва)\n"
            "\n"
            " 1) Möchten Sie mehr Gemüse? (€ 2,50) Voulez-vous un café? Czy lubisz żurek? Θέ\n"
            "\n"
            "        1) Ja, gern                         0\n"
            "        2) Crème brûlée                     1  25%\n"
            "        3) Żurek z jajkiem                  0\n"
            "        4) Ελιές                            0\n"
            "        5) Борщ со сметаной                 1  25%\n"
            "       Others)                              2  50%\n"
            "\n"
            " 2) Wie gefällt Ihnen das Essen?                                               \n"
            "\n"
            "      0  = Überhaupt nicht gut              3   count\n"
            "      10 = Ausgezeichnet!                   5.8 average\n"
            "\n"
            " 3) Noch einmal? Ещё раз?                                                      \n"
            "\n"
            "       Yes)                                 2  67%\n"
            "       No)                                  1  33%\n"
            "\n"
            "---------------------------------------------------\n"
            "Produced using the Marvolen\n"
            "(Autumn 1994 version)\n");
}

// A character a terminal shows two cells wide, and a combining mark that
// has no composed form with its letter, each take one cell, as `?`: the
// text after them stays in its columns.
TEST_F(Utf8Run, WideAndCombiningCharactersTakeOneCellEach) {
  note();
  t.terminal.type("x");
  note();
  t.terminal.type("1\rx");
  run("Title=東京 Tokyo\r\n[01]\r\nType=OPT\r\nPrompt=中文 or q\xCC\x83?\r\nOpt=中文 q\xCC\x83 end\r\nOpt=next\r\n");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(row(0, 5), rowOf(36, "?? TOKYO"));
  EXPECT_EQ(row(1, 6), rowOf(3, "1) ?? or q??"));
  EXPECT_EQ(row(1, 9), rowOf(6, "1) ?? q? end"));
  EXPECT_EQ(row(1, 10), rowOf(6, "2) next"));
  // The results file is UTF-8 (the definition is), the answer a number.
  EXPECT_EQ(dir.read("umfrage.res"), "1,\r\n");
}

// The built binary writes its report in the locale's encoding: UTF-8 in a
// UTF-8 locale; in the C locale plain ASCII, a letter with an accent as its
// base letter and anything else as `?`, the columns still lined up.
TEST(Utf8Report, InTheLocalesEncoding) {
  TempDir dir;
  dir.write("umfrage.dat", kDefinition);
  dir.write("umfrage.res", "2§5§1§\r\n\"Щи и ł\"§10§2§\r\n");
  ToviRun utf8 = runToviIn(dir, "umfrage.dat /A=umfrage.res /S", "export LC_ALL=C.UTF-8 && ");
  ToviRun ascii = runToviIn(dir, "umfrage.dat /A=umfrage.res /S", "export LC_ALL=C && ");
  ASSERT_EQ(utf8.status, 0) << utf8.errors;
  ASSERT_EQ(ascii.status, 0) << ascii.errors;
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  std::vector<std::string> u = lines(utf8.output);
  std::vector<std::string> a = lines(ascii.output);
  ASSERT_EQ(u.size(), 25u) << utf8.output;
  ASSERT_EQ(a.size(), u.size()) << ascii.output;
  EXPECT_EQ(u[0], "Umfrage in Köln");
  EXPECT_EQ(u[1], "(Café, żółć, Ελλάδα, Москва)");
  EXPECT_EQ(u[6], "        2) Crème brûlée                     1  50%");
  EXPECT_EQ(u[9], "        5) Борщ со сметаной                 0");
  EXPECT_EQ(a[0], "Umfrage in Koln");
  // δ and α, Θ are glyphs of code page 437: they keep its look-alikes.
  EXPECT_EQ(a[1], "(Cafe, zolc, " + std::string(4, '?') + "da, " + std::string(6, '?') + ")");
  EXPECT_EQ(a[3], " 1) Mochten Sie mehr Gemuse? (E 2,50) Voulez-vous un cafe? Czy lubisz zurek? T?");
  EXPECT_EQ(a[6], "        2) Creme brulee                     1  50%");
  EXPECT_EQ(a[9], "        5) " + std::string(4, '?') + " " + std::string(2, '?') + " " + std::string(8, '?') +
                     "                 0");
  for (const std::string& line : a)
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  // Every line holds as many characters in either locale.
  for (std::size_t i = 0; i < u.size(); ++i) EXPECT_EQ(characterCount(u[i]), a[i].size()) << u[i];
}

}  // namespace
