// The UTF-8 sample questionnaire answered in a real terminal, in a UTF-8
// locale and in the C locale: the built binary inside tmux, read back as
// the pane shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/cell_text.h"
#include "tests/support/test_run.h"
#include "tests/support/tmux_session.h"

namespace {

std::string sample() {
  std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/examples/wochenmarkt.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SampleInTmux : ::testing::Test {
  void start(const std::string& locale) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    std::string definition = sample();
    ASSERT_FALSE(definition.empty()) << "examples/wochenmarkt.dat is missing";
    dir.write("markt.dat", definition);
    TmuxOptions options;
    options.workingDirectory = dir.path().string();
    options.environment = {"LC_ALL=" + locale};
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{TOVI_BINARY, "markt.dat", "/A=markt.res"}, options);
    ASSERT_TRUE(tmux->started());
    ASSERT_TRUE(tmux->waitForRow(21, "Press any key to start")) << tmux->lastScreen();
  }
  // Waits for `text` to stand on `row` from `column` on.
  void expectAt(int row, int column, const std::string& text) {
    bool shown = tmux->waitUntil([&](const std::vector<std::string>& rows) {
      if (rows.size() < static_cast<std::size_t>(row)) return false;
      return fromCharacter(rows[static_cast<std::size_t>(row - 1)], static_cast<std::size_t>(column - 1))
                 .starts_with(text);
    });
    EXPECT_TRUE(shown) << "row " << row << " column " << column << " never showed " << text << "\n"
                       << tmux->lastScreen();
  }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(SampleInTmux, Utf8Locale) {
  start("C.UTF-8");
  expectAt(5, 25, "UMFRAGE ZUM KÖLNER WOCHENMARKT");
  tmux->sendKey("Enter");
  expectAt(6, 3, "1) Wie oft kaufen Sie auf dem Wochenmarkt ein?");
  expectAt(2, 25, "Umfrage zum Kölner Wochenmarkt");
  tmux->sendText("4");
  tmux->sendKey("Enter");  // Nie: questions 02 and 03 follow
  expectAt(6, 3, "2) Was hält Sie davon ab, öfter auf den Markt zu kommen?");
  expectAt(9, 6, "1) Die Preise (ein Kilo Äpfel kostet 2,50 €)");
  tmux->sendText("5");
  tmux->sendKey("Enter");  // Other
  expectAt(22, 5, "Please specify:");
  tmux->sendText("Zu teuer – 3 € für Äpfel, ja");
  tmux->sendKey("Enter");  // refused: a comma without quotes
  expectAt(22, 5, "Redo from start");
  tmux->sendText("Zu teuer – 3 € für Äpfel");
  tmux->sendKey("Enter");
  expectAt(6, 3, "3) Würden Sie kommen, wenn der Markt auch samstags geöffnet wäre?");
  tmux->sendText("1");
  tmux->sendKey("Enter");
  // The long prompt breaks at the last blank within 74 characters (the
  // blank after the 74th is not one).
  expectAt(8, 3, "5) Wie beurteilen Sie die Frische von Obst und Gemüse, Käse, Brot und");
  expectAt(9, 6, "Fleisch auf unserem Wochenmarkt?");
  expectAt(13, 1, "Schlecht");
  expectAt(13, 62, "Ausgezeichnet");
  tmux->sendKey("Left");
  tmux->sendKey("Enter");
  expectAt(6, 3, "6) Möchten Sie einen Stand mit Spezialitäten aus Köln und Straßburg?");
  tmux->sendText("2");
  tmux->sendKey("Enter");
  expectAt(6, 10, "VIELEN DANK FÜR IHRE ANTWORTEN – BIS ZUM NÄCHSTEN MARKTTAG!");
  expectAt(23, 40, "Press any key to exit...");
  tmux->sendText("x");
  EXPECT_EQ(tmux->waitForExit(), 0);
  EXPECT_EQ(dir.read("markt.res"), "4;\"Zu teuer – 3 € für Äpfel\";1;;4.75;2;\r\n");
}

// Without UTF-8 the screens show plain ASCII: accented letters as their
// base letters, the euro sign as E; the results file is UTF-8 all the same.
TEST_F(SampleInTmux, CLocale) {
  start("C");
  expectAt(5, 25, "UMFRAGE ZUM KOLNER WOCHENMARKT");
  tmux->sendKey("Enter");
  expectAt(6, 3, "1) Wie oft kaufen Sie auf dem Wochenmarkt ein?");
  tmux->sendText("3");
  tmux->sendKey("Enter");  // questions 02 follows
  expectAt(6, 3, "2) Was halt Sie davon ab, ofter auf den Markt zu kommen?");
  expectAt(9, 6, "1) Die Preise (ein Kilo Apfel kostet 2,50 E)");
  tmux->sendText("5");
  tmux->sendKey("Enter");
  tmux->sendText("Zu teuer");
  tmux->sendKey("Enter");
  expectAt(8, 3, "5) Wie beurteilen Sie die Frische von Obst und Gemuse, Kase, Brot und");
  tmux->sendKey("Enter");
  expectAt(6, 3, "6) Mochten Sie einen Stand mit Spezialitaten aus Koln und StraBburg?");  // ß keeps its code page 437 look-alike
  tmux->sendText("1");
  tmux->sendKey("Enter");
  expectAt(6, 10, "VIELEN DANK FUR IHRE ANTWORTEN - BIS ZUM NACHSTEN MARKTTAG!");
  tmux->sendText("x");
  EXPECT_EQ(tmux->waitForExit(), 0);
  for (const std::string& row : tmux->rows())
    for (char c : row) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << row;
  EXPECT_EQ(dir.read("markt.res"), "3;\"Zu teuer\";;;5;1;\r\n");
}

}  // namespace
