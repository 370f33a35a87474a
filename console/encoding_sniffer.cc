#include "console/encoding_sniffer.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned char kByteMark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kCtrlZ = 26;

// The first byte from `p` on that is above 127 (or a Ctrl-Z, when it
// ends the file); `end` when there is none. Eight bytes at a time.
const char* pastPlainAscii(const char* p, const char* end, bool stopAtCtrlZ) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    std::uint64_t z = word ^ (kOnes * kCtrlZ);
    if ((word & kHighBits) != 0 || (stopAtCtrlZ && ((z - kOnes) & ~z & kHighBits) != 0)) break;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80 && !(stopAtCtrlZ && *p == kCtrlZ)) ++p;
  return p;
}

}  // namespace

void EncodingSniffer::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    if (settled()) return;
    // With no sequence open and the byte-order mark decided, plain ASCII
    // says nothing: a results file is mostly that.
    if (pendingLength_ == 0 && offset_ >= sizeof kByteMark) {
      p = pastPlainAscii(p, end, stopAtCtrlZ_);
      if (p == end) return;
    }
    auto byte = static_cast<unsigned char>(*p++);
    if (stopAtCtrlZ_ && byte == kCtrlZ) {
      ended_ = true;
      return;
    }
    take(byte);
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
