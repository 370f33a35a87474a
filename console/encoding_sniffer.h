#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/text_encoding.h"

// Gathers what the bytes of a file say about its encoding, fed in pieces
// as the file is read (a UTF-8 sequence may be split between pieces): does
// it start with a UTF-8 byte-order mark, does it hold a byte above 127,
// and is it valid UTF-8 throughout.
class EncodingSniffer {
 public:
  // `stopAtCtrlZ`: a code 26 byte ends the file, as the program's readers
  // take it; nothing after it counts.
  explicit EncodingSniffer(bool stopAtCtrlZ = false) : stopAtCtrlZ_(stopAtCtrlZ) {}

  // Takes the next bytes of the file.
  void feed(std::string_view bytes);
  // Takes what `later` gathered from the bytes that follow those this
  // took, fed to it from a line start (line ends are ASCII, so no UTF-8
  // sequence runs across): the verdict is as if this had taken them too.
  // Files read in pieces are sniffed so, a sniffer per piece.
  void append(const EncodingSniffer& later);
  // True when nothing more can change the verdict (the bytes are known not
  // to be UTF-8): the caller may stop reading.
  bool settled() const { return ended_ || !valid_; }

  // What the bytes fed so far say; a sequence cut off by the end of the
  // file makes it invalid UTF-8.
  bool startsWithByteMark() const { return byteMark_; }
  bool holdsHighByte() const { return highByte_; }
  bool validUtf8() const { return valid_ && pendingLength_ == 0; }

 private:
  void take(unsigned char byte);

  bool stopAtCtrlZ_;
  bool ended_ = false;
  bool highByte_ = false;
  bool valid_ = true;
  bool byteMark_ = false;
  std::size_t offset_ = 0;  // bytes taken, up to the length of a byte-order mark
  unsigned char pending_[4] = {};
  std::size_t pendingLength_ = 0;   // bytes of the sequence being collected
  std::size_t expectedLength_ = 0;  // its length as its lead byte tells
};

// The encoding the bytes are written in when they show one of their own:
// UTF-8 for a byte-order mark or for valid UTF-8 that holds a byte above
// 127, code page 437 for any other byte above 127; nullopt for plain ASCII
// (or nothing), which reads the same either way.
std::optional<TextEncoding> ownEncoding(const EncodingSniffer& sniffed);
