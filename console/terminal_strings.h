#pragma once

#include <string>
#include <vector>

#include "console/key_decoder.h"

// The control strings of the terminal the program runs on, taken from
// terminfo once at start, or plain ANSI/VT100 ones when terminfo does not
// know the terminal. Padding ($<..>) is removed: the strings are written
// as they are, without putp.
struct TerminalStrings {
  std::string cupFormat;  // cursor position, terminfo parameter syntax
  std::string setafFormat;
  std::string setabFormat;
  std::string sgr0;
  std::string bold;
  std::string civis;
  std::string cnorm;
  std::string clear;
  std::string smacs;
  std::string rmacs;
  std::string enacs;
  std::string acsc;
  std::string rmam;  // only set when writing the last column would scroll
  std::string smam;
  // Writing the bottom-right cell scrolls the terminal (automatic margins
  // without the VT100 delay, and no rmam to turn them off).
  bool lastCellScrolls = false;
  // Inserts one blank at the cursor (ich1, or ich for 1); empty when the
  // terminal cannot.
  std::string insertCharacter;
  // False when terminfo knows the terminal and it cannot place the cursor
  // (TERM=dumb): no screen can be shown on it.
  bool canPlaceCursor = true;
  int colours = 8;
  std::vector<KeyString> keys;

  // Row and column count from 1.
  std::string cup(int row, int column) const;
  std::string setaf(int colour) const;
  std::string setab(int colour) const;

  // terminfo for $TERM (fd tells the terminal), else ansi(). A terminal
  // without cursor addressing gets ansi() with canPlaceCursor false.
  static TerminalStrings load(int fd);
  static TerminalStrings ansi();
};
