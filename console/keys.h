#pragma once

#include <cstdint>

// A key as the program's keyboard model delivers it: one byte, or code 0
// followed by a scan byte for an extended key.
struct Key {
  std::uint8_t code = 0;  // first byte; 0 for an extended key
  std::uint8_t scan = 0;  // second byte of an extended key, else 0

  bool extended() const { return code == 0; }
  // The last byte the key delivered: the scan byte of an extended key,
  // otherwise the key's own byte.
  std::uint8_t last() const { return extended() ? scan : code; }
  bool operator==(const Key&) const = default;

  static constexpr Key byte(std::uint8_t b) { return Key{b, 0}; }
  static constexpr Key ext(std::uint8_t s) { return Key{0, s}; }
};

namespace keys {
inline constexpr std::uint8_t kScanLeft = 'K';
inline constexpr std::uint8_t kScanRight = 'M';
inline constexpr std::uint8_t kScanF1 = 59;
inline constexpr Key kLeft = Key::ext(kScanLeft);
inline constexpr Key kRight = Key::ext(kScanRight);
inline constexpr Key kF1 = Key::ext(kScanF1);
inline constexpr Key kReturn = Key::byte(13);
inline constexpr Key kBackspace = Key::byte(8);
inline constexpr Key kEscape = Key::byte(27);
}  // namespace keys
