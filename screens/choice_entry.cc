#include "screens/choice_entry.h"

#include <string>

#include "screens/screen_layout.h"

namespace {

bool isDigit(const Key& key) { return key.code >= '0' && key.code <= '9'; }

}  // namespace

int readChoiceNumber(Console& console, const Clock& clock, int row, int column) {
  int digits[2] = {0, 0};
  int shown = 0;  // digits on screen: 0, 1 or 2

  showClock(console, clock);
  console.position(row, column, false);
  console.write("  ");
  console.position(row, column, true);

  // The clock is brought up to date only when a digit is taken or removed:
  // a key that changes nothing leaves the screen as it is.
  for (;;) {
    Key key = console.waitKey();
    if (key.code == keys::kReturnCode) break;
    if (isDigit(key) && shown < 2) {
      digits[shown] = key.code - '0';
      console.position(row, column + shown, false);
      console.write(std::string(1, static_cast<char>(key.code)));
      ++shown;
    } else if (key.code == keys::kBackspaceCode && shown > 0) {
      --shown;
      console.position(row, column + shown, false);
      console.write("   ");
    } else {
      continue;
    }
    showClock(console, clock);
    console.position(row, column + shown, true);
  }

  console.setCursorVisible(false);
  return shown == 0 ? 0 : shown == 1 ? digits[0] : 10 * digits[0] + digits[1];
}
