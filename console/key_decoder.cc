#include "console/key_decoder.h"

#include "console/cp437.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 32;  // beyond this it is noise

using namespace keys;

// xterm, tmux and screen, VTE: SS3 function keys and arrows (application
// mode), CSI arrows (normal mode), CSI n ~ for the rest. Linux console:
// ESC [ [ A to E for F1 to F5. rxvt and PuTTY: ESC [ 11 ~ to 14 ~.
const std::vector<KeyString> kWellKnown = {
    {"\x1bOP", kF1},       {"\x1b[[A", kF1},      {"\x1b[11~", kF1},
    {"\x1bOQ", kF2},       {"\x1b[[B", kF2},      {"\x1b[12~", kF2},
    {"\x1bOR", kF3},       {"\x1b[[C", kF3},      {"\x1b[13~", kF3},
    {"\x1bOS", kF4},       {"\x1b[[D", kF4},      {"\x1b[14~", kF4},
    {"\x1b[15~", kF5},     {"\x1b[[E", kF5},      {"\x1b[17~", kF6},
    {"\x1b[18~", kF7},     {"\x1b[19~", kF8},     {"\x1b[20~", kF9},
    {"\x1b[21~", kF10},    {"\x1b[23~", kF11},    {"\x1b[24~", kF12},
    {"\x1b[D", kLeft},     {"\x1bOD", kLeft},     {"\x1b[C", kRight},
    {"\x1bOC", kRight},    {"\x1b[A", kUp},       {"\x1bOA", kUp},
    {"\x1b[B", kDown},     {"\x1bOB", kDown},     {"\x1b[H", kHome},
    {"\x1bOH", kHome},     {"\x1b[1~", kHome},    {"\x1b[7~", kHome},
    {"\x1b[F", kEnd},      {"\x1bOF", kEnd},      {"\x1b[4~", kEnd},
    {"\x1b[8~", kEnd},     {"\x1b[2~", kInsert},  {"\x1b[3~", kDelete},
    {"\x1b[5~", kPageUp},  {"\x1b[6~", kPageDown}, {"\x1bOM", kReturn},
};

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Length of the escape sequence at the front of `s` by the ECMA-48 shape
// (ESC [ params final, ESC O params final, ESC [ [ x of the Linux console);
// 0 when it is not finished yet.
std::size_t sequenceLength(std::string_view s) {
  std::size_t i = 2;
  if (s[1] == '[' && s.size() > 2 && s[2] == '[') return s.size() > 3 ? 4 : 0;
  for (; i < s.size(); ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x40 && b <= 0x7E) return i + 1;  // final byte
    if (b < 0x20 || b > 0x3F) return i;        // broken off: drop what came so far
    if (i + 1 >= kLongestSequence) return i + 1;
  }
  return 0;
}

// The DOS key for a single byte outside escape sequences; nullopt to drop.
std::optional<Key> byteKey(unsigned char b) {
  switch (b) {
    case 0: return std::nullopt;  // would read as an extended key
    case keys::kDeleteCode: return keys::kBackspace;
    case '\n': return keys::kReturn;
    default: return Key::byte(b);
  }
}

// The typed character at the front of `s`, whose first byte is 0x80 or
// above (or any byte without UTF-8).
struct Character {
  std::size_t length = 0;         // the bytes it takes; 0: unfinished, more may come
  std::optional<char32_t> value;  // nullopt: broken, its bytes are dropped
};

Character frontCharacter(std::string_view s, bool utf8, bool final) {
  auto lead = static_cast<unsigned char>(s[0]);
  if (!utf8 || lead < 0x80) return {1, lead};
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {1, std::nullopt};  // not a lead byte
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return {final ? i : 0, std::nullopt};
    auto next = static_cast<unsigned char>(s[i]);
    if ((next & 0xC0) != 0x80) return {i, std::nullopt};  // broken: dropped, the next byte stays
    c = (c << 6) | (next & 0x3F);
  }
  return {length, c};
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, const std::vector<KeyString>& terminalKeys) : utf8_(utf8) {
  for (const KeyString& k : terminalKeys)
    if (k.bytes.size() > 1 && k.bytes[0] == kEsc) table_.push_back(k);
  table_.insert(table_.end(), kWellKnown.begin(), kWellKnown.end());
}

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  return decode(false);
}

std::vector<Key> KeyDecoder::timeout() { return decode(true); }

void KeyDecoder::dropControlBytes(const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes)
    if (b < dropped_.size()) dropped_.set(b);
}

std::vector<Key> KeyDecoder::decode(bool final) {
  std::vector<Key> keys;
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    std::size_t used = rest[0] == kEsc ? decodeEscape(rest, final, keys) : decodeCharacter(rest, final, keys);
    if (used == 0) break;  // waits for more bytes (never when final)
    rest.remove_prefix(used);
  }
  buffer_.erase(0, buffer_.size() - rest.size());
  return keys;
}

std::size_t KeyDecoder::decodeEscape(std::string_view s, bool final, std::vector<Key>& keys) const {
  const KeyString* match = nullptr;
  bool longer = false;  // the bytes may still grow into a table entry
  for (const KeyString& k : table_) {
    if (startsWith(s, k.bytes)) {
      if (match == nullptr || k.bytes.size() > match->bytes.size()) match = &k;
    } else if (startsWith(k.bytes, s)) {
      longer = true;
    }
  }
  if (longer && !final) return 0;
  if (match != nullptr) {
    keys.push_back(match->key);
    return match->bytes.size();
  }
  if (s.size() == 1) {
    if (!final) return 0;
    keys.push_back(keys::kEscape);
    return 1;
  }
  auto second = static_cast<unsigned char>(s[1]);
  if (second == '[' || second == 'O') {
    std::size_t length = sequenceLength(s);
    if (length == 0) {
      if (!final) return 0;
      length = s.size();  // unfinished: all of it is the one key
    }
    keys.push_back(keys::kUnknown);  // Shift-F1, Ctrl-Left, ...: a key all the same
    return length;
  }
  if (second >= 0x20) {
    // Alt with a character comes as ESC before it: a key that types nothing.
    Character alt = frontCharacter(s.substr(1), utf8_, final);
    if (alt.length == 0) return 0;
    keys.push_back(keys::kUnknown);
    return 1 + alt.length;
  }
  // ESC ESC, or ESC before a control key: the Escape key, then the rest.
  keys.push_back(keys::kEscape);
  return 1;
}

std::size_t KeyDecoder::decodeCharacter(std::string_view s, bool final, std::vector<Key>& keys) const {
  auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) {
    if (lead < dropped_.size() && dropped_[lead]) return 1;
    if (auto key = byteKey(lead)) keys.push_back(*key);
    return 1;
  }
  Character typed = frontCharacter(s, utf8_, final);
  if (!typed.value) return typed.length;
  // Only characters: codes below 32 and 127 come from control keys, and the
  // C1 controls are none either.
  if (std::optional<std::uint8_t> byte = unicodeToCp437(*typed.value)) {
    if (*byte >= 0x80) keys.push_back(Key::byte(*byte));
  } else if (*typed.value >= 0xA0) {
    keys.push_back(Key::typed(*typed.value));
  }
  return typed.length;
}
