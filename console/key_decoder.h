#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

// Turns the bytes a terminal sends into keys of the keyboard model.
//
// Escape sequences come from a table: the terminal's own key strings (from
// terminfo) merged with what xterm, tmux and screen, VTE, rxvt, PuTTY and
// the Linux console send. An escape sequence that is not in the table
// (Shift-F1, Ctrl-Left, ...) and ESC before a character (Alt with it) are
// each one key, keys::kUnknown: a key that means nothing, never stray
// letters. A lone ESC is the Escape key once no more bytes follow (see
// timeout()). The keys do not depend on how the bytes were split into
// reads, only on where a timeout came. Backspace arrives
// as 8 whether the terminal sends ^H or ^?; RETURN as 13 for CR, LF or
// keypad Enter. Typed characters arrive as their code page 437 byte, or as
// Key::typed when code page 437 has none.
struct KeyString {
  std::string bytes;
  Key key;
};

class KeyDecoder {
 public:
  // `utf8`: typed characters arrive as UTF-8; otherwise one byte each, read
  // as Latin-1. `terminalKeys`: the terminal's own strings; they win over
  // the well-known ones. Only strings that start with ESC are taken, so a
  // strange terminfo entry cannot swallow ordinary letters.
  explicit KeyDecoder(bool utf8, const std::vector<KeyString>& terminalKeys = {});

  // Adds bytes as they were read and returns the keys now complete, in
  // order. A sequence may arrive split over several reads.
  std::vector<Key> feed(std::string_view bytes);

  // True when bytes are held back that may be the start of something
  // longer: a lone ESC, part of an escape sequence or of a UTF-8 character.
  bool pending() const { return !buffer_.empty(); }

  // No more bytes came within the escape timeout: a lone ESC becomes the
  // Escape key, an unfinished sequence is dropped.
  std::vector<Key> timeout();

  // From now on the control bytes `bytes` (each below 32) are no key at
  // all: wherever one comes, it is dropped, as if it was never typed. A
  // locked keyboard uses this for the keys that would interrupt or stop
  // the program. Bytes of 32 and above are left as they are.
  void dropControlBytes(const std::vector<std::uint8_t>& bytes);

  // Forgets the bytes held back (see pending()).
  void reset() { buffer_.clear(); }

 private:
  std::vector<Key> decode(bool final);
  // Decodes what stands at the front of `s` and returns the bytes it took;
  // 0 when it must wait for more bytes (never when `final`).
  std::size_t decodeEscape(std::string_view s, bool final, std::vector<Key>& keys) const;
  std::size_t decodeCharacter(std::string_view s, bool final, std::vector<Key>& keys) const;

  bool utf8_;
  std::vector<KeyString> table_;
  std::string buffer_;
  std::bitset<32> dropped_;
};
