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
  int colours = 8;
  std::vector<KeyString> keys;

  // Row and column count from 1.
  std::string cup(int row, int column) const;
  std::string setaf(int colour) const;
  std::string setab(int colour) const;

  // terminfo for $TERM (fd tells the terminal), else ansi().
  static TerminalStrings load(int fd);
  static TerminalStrings ansi();
};
