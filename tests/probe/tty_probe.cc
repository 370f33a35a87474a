// A small program for the terminal tests: it takes the screen over like
// the interview does, draws glyphs and colours, then waits for keys and
// shows each key it decoded, until "q" ends it (status 0). The tests drive
// it in tmux to check key decoding, signals and restoring the terminal on
// a real terminal, which the program itself only reaches through screens
// built elsewhere.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "console/text_encoding.h"
#include "console/tty_terminal.h"

namespace {

std::string describe(const Key& key) {
  if (key.beyondCp437 != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "[U+%04X]", static_cast<unsigned>(key.beyondCp437));
    return text;
  }
  if (key.extended()) return "[0 " + std::to_string(key.scan) + "]";
  return "[" + std::to_string(key.code) + "]";
}

void drawPage(Console& console) {
  console.setColours(7, 0);
  console.clearScreen();
  console.position(1, 1, false);
  console.write("tty probe pid " + std::to_string(getpid()));
  console.position(2, 1, false);
  console.write(decodeText("glyphs \xB0\xB3\xB4\xC3\xC4\xC5 \x01\x03\x7F\x82 end", TextEncoding::cp437));
  console.position(3, 1, false);
  console.write("colours ");
  for (int colour = 0; colour < 16; ++colour) {
    console.setColours(colour, colour == 0 ? 7 : 0);
    console.write(std::string(1, "0123456789ABCDEF"[colour]));
  }
  console.setColours(7, 0);
  console.position(4, 1, false);
  console.write("backgrounds ");
  for (int colour = 0; colour < 8; ++colour) {
    console.setColours(colour == 7 ? 0 : 7, colour);
    console.write(std::string(1, static_cast<char>('0' + colour)));
  }
  console.setColours(7, 0);
  console.position(6, 1, false);
  console.write("keys:");
}

}  // namespace

int main() {
  TtyTerminal terminal;
  Console console(terminal);
  drawPage(console);
  std::string log;
  for (;;) {
    Key key = console.waitKey();
    if (key == Key::byte('q')) break;
    log += describe(key);
    console.position(7, 1, false);
    console.write(log);
  }
  console.position(8, 1, false);
  console.write("done");
  console.flush();
  terminal.finish();
  return 0;
}
