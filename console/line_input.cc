#include "console/line_input.h"

#include <algorithm>

#include "console/cell_text.h"
#include "console/cp437.h"

std::string readLine(Console& console, std::size_t maxLength, TextEncoding heldBy) {
  const Page& page = console.model().activePage();
  int row = page.cursorRow;
  int column = page.cursorColumn;
  if (column > kColumns) {
    // The cursor waits past the end of a row: the line starts on the next.
    console.lineEnd();
    row = page.cursorRow;
    column = page.cursorColumn;
  }
  // The echo never runs past row 24, where it would scroll the screen.
  std::size_t room = static_cast<std::size_t>((kScrollRows - row) * kColumns + (kColumns - column + 1));
  if (row > kScrollRows) room = static_cast<std::size_t>(kColumns - column + 1);
  maxLength = std::min(maxLength, room);

  // The cell of character `index` of the line (0-based).
  auto place = [&](std::size_t index, bool visible) {
    int offset = column - 1 + static_cast<int>(index);
    console.position(row + offset / kColumns, offset % kColumns + 1, visible);
  };

  std::u32string line;  // one character a cell
  console.setCursorVisible(true);
  for (;;) {
    Key key = console.waitKey();
    if (key.code == keys::kReturnCode) break;
    if (key.code == keys::kBackspaceCode) {
      if (line.empty()) continue;
      line.pop_back();
      place(line.size(), true);
      console.write(" ");
      place(line.size(), true);
    } else if (char32_t c = key.character(); c != 0 && line.size() < maxLength) {
      if (!isOneCell(c) || !canHold(heldBy, c)) {
        console.bell();
        continue;
      }
      place(line.size(), true);
      console.write(utf8(c));
      line.push_back(c);
    }
  }
  console.lineEnd();
  std::string text;
  for (char32_t c : line) appendUtf8(text, c);
  return text;
}
