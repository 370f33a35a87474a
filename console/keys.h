#pragma once

#include <cstdint>

#include "console/cp437.h"

// A key as the program's keyboard model delivers it: one byte, or code 0
// followed by a scan byte for an extended key. A typed character that code
// page 437 has no byte for (ł, €, ж) comes as an extended key that means
// nothing to the DOS keyboard (kScanUnknown) and carries the character.
struct Key {
  std::uint8_t code = 0;  // first byte; 0 for an extended key
  std::uint8_t scan = 0;  // second byte of an extended key, else 0
  char32_t beyondCp437 = 0;  // the character of a typed(c) key, else 0

  bool extended() const { return code == 0; }
  // The last byte the key delivered: the scan byte of an extended key,
  // otherwise the key's own byte.
  std::uint8_t last() const { return extended() ? scan : code; }
  // The character the key types: the glyph of a byte from the blank on
  // (127 excepted: keyboards send it as a control code), or the character
  // of a typed(c) key; 0 for control and other extended keys.
  char32_t character() const {
    if (beyondCp437 != 0) return beyondCp437;
    return code >= 0x20 && code != 0x7F ? cp437ToUnicode(code) : 0;
  }
  bool operator==(const Key&) const = default;

  static constexpr Key byte(std::uint8_t b) { return Key{b, 0}; }
  static constexpr Key ext(std::uint8_t s) { return Key{0, s}; }
  static constexpr Key typed(char32_t c);
};

// The keys by name, as every table of the program uses them: the DOS scan
// codes of the extended keys, and the bytes of the control keys.
namespace keys {
inline constexpr std::uint8_t kScanF1 = 59;
inline constexpr std::uint8_t kScanF2 = 60;
inline constexpr std::uint8_t kScanF3 = 61;
inline constexpr std::uint8_t kScanF4 = 62;
inline constexpr std::uint8_t kScanF5 = 63;
inline constexpr std::uint8_t kScanF6 = 64;
inline constexpr std::uint8_t kScanF7 = 65;
inline constexpr std::uint8_t kScanF8 = 66;
inline constexpr std::uint8_t kScanF9 = 67;
inline constexpr std::uint8_t kScanF10 = 68;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanPageUp = 73;
inline constexpr std::uint8_t kScanLeft = 'K';  // 75
inline constexpr std::uint8_t kScanRight = 'M';  // 77
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanPageDown = 81;
inline constexpr std::uint8_t kScanInsert = 82;
inline constexpr std::uint8_t kScanDelete = 83;
inline constexpr std::uint8_t kScanF11 = 133;
inline constexpr std::uint8_t kScanF12 = 134;
// No DOS key has this scan code: the terminal sent a key the keyboard model
// has no name for (a modified key, Alt with a character).
inline constexpr std::uint8_t kScanUnknown = 255;

inline constexpr std::uint8_t kBackspaceCode = 8;
inline constexpr std::uint8_t kReturnCode = 13;
inline constexpr std::uint8_t kEscapeCode = 27;
inline constexpr std::uint8_t kDeleteCode = 127;  // DEL, the byte most terminals send for backspace

inline constexpr Key kF1 = Key::ext(kScanF1);
inline constexpr Key kF2 = Key::ext(kScanF2);
inline constexpr Key kF3 = Key::ext(kScanF3);
inline constexpr Key kF4 = Key::ext(kScanF4);
inline constexpr Key kF5 = Key::ext(kScanF5);
inline constexpr Key kF6 = Key::ext(kScanF6);
inline constexpr Key kF7 = Key::ext(kScanF7);
inline constexpr Key kF8 = Key::ext(kScanF8);
inline constexpr Key kF9 = Key::ext(kScanF9);
inline constexpr Key kF10 = Key::ext(kScanF10);
inline constexpr Key kF11 = Key::ext(kScanF11);
inline constexpr Key kF12 = Key::ext(kScanF12);
inline constexpr Key kHome = Key::ext(kScanHome);
inline constexpr Key kUp = Key::ext(kScanUp);
inline constexpr Key kPageUp = Key::ext(kScanPageUp);
inline constexpr Key kLeft = Key::ext(kScanLeft);
inline constexpr Key kRight = Key::ext(kScanRight);
inline constexpr Key kEnd = Key::ext(kScanEnd);
inline constexpr Key kDown = Key::ext(kScanDown);
inline constexpr Key kPageDown = Key::ext(kScanPageDown);
inline constexpr Key kInsert = Key::ext(kScanInsert);
inline constexpr Key kDelete = Key::ext(kScanDelete);
inline constexpr Key kReturn = Key::byte(kReturnCode);
inline constexpr Key kBackspace = Key::byte(kBackspaceCode);
inline constexpr Key kEscape = Key::byte(kEscapeCode);
// A key that means nothing: it counts wherever any key counts and is
// passed over where only particular keys act.
inline constexpr Key kUnknown = Key::ext(kScanUnknown);
}  // namespace keys

constexpr Key Key::typed(char32_t c) { return Key{0, keys::kScanUnknown, c}; }
