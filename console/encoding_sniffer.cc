#include "console/encoding_sniffer.h"

#include <utf8proc.h>

namespace {

constexpr unsigned char kByteMark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kCtrlZ = 26;

}  // namespace

void EncodingSniffer::feed(std::string_view bytes) {
  for (char c : bytes) {
    if (settled()) return;
    auto byte = static_cast<unsigned char>(c);
    if (stopAtCtrlZ_ && byte == kCtrlZ) {
      ended_ = true;
      return;
    }
    take(byte);
  }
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
