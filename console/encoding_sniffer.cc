#include "console/encoding_sniffer.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned char kByteMark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kCtrlZ = 26;

}  // namespace

void EncodingSniffer::feed(std::string_view bytes) {
  if (ended_) return;
  if (stopAtCtrlZ_) {
    if (const void* z = std::memchr(bytes.data(), kCtrlZ, bytes.size())) {
      bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data()));
      ended_ = true;  // after these bytes
    }
  }
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n && valid_;) {
    // Plain ASCII between two sequences, eight bytes at a time: most of a
    // results file.
    if (pendingLength_ == 0 && offset_ >= sizeof kByteMark) {
      std::uint64_t word;
      while (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ull) == 0)) i += 8;
      if (i == n) break;
    }
    take(static_cast<unsigned char>(p[i++]));
  }
}

void EncodingSniffer::append(const EncodingSniffer& later) {
  if (offset_ == 0 && !ended_) {  // nothing taken yet: the later bytes are the first
    *this = later;
    return;
  }
  if (settled()) return;
  ended_ = later.ended_;
  highByte_ = highByte_ || later.highByte_;
  valid_ = later.valid_;
  std::copy(std::begin(later.pending_), std::end(later.pending_), std::begin(pending_));
  pendingLength_ = later.pendingLength_;
  expectedLength_ = later.expectedLength_;
}

void EncodingSniffer::take(unsigned char byte) {
  if (offset_ < sizeof kByteMark) {
    if (byte != kByteMark[offset_]) offset_ = sizeof kByteMark;  // no mark: stop looking
    else if (++offset_ == sizeof kByteMark) byteMark_ = true;
  }
  if (byte < 0x80) {
    if (pendingLength_ > 0) valid_ = false;  // a sequence cut short
    return;
  }
  highByte_ = true;
  if (pendingLength_ == 0) {
    expectedLength_ = static_cast<std::size_t>(utf8proc_utf8class[byte]);
    if (expectedLength_ < 2) {
      valid_ = false;  // a continuation byte, or one no sequence starts with
      return;
    }
  }
  pending_[pendingLength_++] = byte;
  if (pendingLength_ < expectedLength_) return;
  utf8proc_int32_t decoded = 0;
  // utf8proc refuses overlong forms, surrogates and code points past U+10FFFF.
  utf8proc_ssize_t n = utf8proc_iterate(pending_, static_cast<utf8proc_ssize_t>(pendingLength_), &decoded);
  if (n != static_cast<utf8proc_ssize_t>(pendingLength_)) valid_ = false;
  pendingLength_ = 0;
}

std::optional<TextEncoding> ownEncoding(const EncodingSniffer& sniffed) {
  if (sniffed.startsWithByteMark()) return TextEncoding::utf8;
  if (!sniffed.holdsHighByte()) return std::nullopt;
  return sniffed.validUtf8() ? TextEncoding::utf8 : TextEncoding::cp437;
}
