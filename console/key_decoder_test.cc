/*
 * Feeds terminal bytes to KeyDecoder and compares the keys that come out, written as text by
 * describe(). The main table gives the reads one by one and says whether a timeout follows,
 * because a lone ESC or an unfinished sequence yields nothing until then. Further tests cover
 * bytes held back, the terminal's own key strings, independence from where reads are split,
 * dropped control bytes, and input without UTF-8.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

namespace {

using keys::kBackspace;
using keys::kEscape;
using keys::kF1;
using keys::kLeft;
using keys::kReturn;
using keys::kRight;
using keys::kUnknown;

// Writes keys as text, so that a mismatch shows their codes. beyondCp437 is looked at first, then
// the extended keys, which print as 0 and their scan code, such as [0 72]. Numbers are decimal: a
// beyondCp437 of 0x20AC reads [U+8364].
std::string describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& k : keys)
    text += k.beyondCp437 != 0 ? "[U+" + std::to_string(k.beyondCp437) + "]"
            : k.extended()   ? "[0 " + std::to_string(k.scan) + "]"
                             : "[" + std::to_string(k.code) + "]";
  return text;
}

// Each string in `reads` goes to one feed() call. Without `timeout`, `keys` lists only what is
// complete by then, so bytes still held back give no key.
struct DecodeCase {
  const char* name;
  std::vector<std::string> reads;  // what each read() brought
  bool timeout;                    // then no more bytes within the escape timeout
  std::vector<Key> keys;
};

// Literals such as "\x1b" "1" are split because a hex escape would swallow the digit, and the NUL
// case passes its length, or the string would end at the NUL. In "\x1b[1\r" the CR cannot belong
// to the sequence: the three bytes before it become one kUnknown and the CR is still RETURN. ☺
// gives no key because its byte is 1, which would pass for a control key.
const DecodeCase kCases[] = {
    {"F1 xterm tmux screen VTE", {"\x1bOP"}, false, {kF1}},
    {"F1 Linux console", {"\x1b[[A"}, false, {kF1}},
    {"F1 rxvt PuTTY", {"\x1b[11~"}, false, {kF1}},
    {"arrows normal mode", {"\x1b[D\x1b[C"}, false, {kLeft, kRight}},
    {"arrows application mode", {"\x1bOD\x1bOC"}, false, {kLeft, kRight}},
    {"other extended keys", {"\x1b[A\x1b[B\x1b[3~\x1b[21~"}, false,
     {Key::ext(72), Key::ext(80), Key::ext(83), Key::ext(68)}},
    {"backspace as DEL and as ^H", {"\x7f\x08"}, false, {kBackspace, kBackspace}},
    {"return as CR, LF, keypad enter", {"\r\n\x1bOM"}, false, {kReturn, kReturn, kReturn}},
    {"digits and letters", {"12ab"}, false, {Key::byte('1'), Key::byte('2'), Key::byte('a'), Key::byte('b')}},
    {"control keys are bytes", {"\x01\t\x1a"}, false, {Key::byte(1), Key::byte(9), Key::byte(26)}},
    {"NUL is dropped, never an extended key", {std::string("a\0b", 3)}, false, {Key::byte('a'), Key::byte('b')}},
    {"lone ESC waits for the timeout", {"\x1b"}, false, {}},
    {"lone ESC after the timeout", {"\x1b"}, true, {kEscape}},
    {"ESC ESC: the first is Escape", {"\x1b\x1b"}, true, {kEscape, kEscape}},
    {"ESC before RETURN", {"\x1b\r"}, false, {kEscape, kReturn}},
    {"F1 split after ESC", {"\x1b", "OP"}, false, {kF1}},
    {"F1 split inside", {"\x1bO", "P"}, false, {kF1}},
    {"rxvt F1 split in three", {"\x1b[", "1", "1~x"}, false, {kF1, Key::byte('x')}},
    {"left split, then a digit", {"\x1b[", "D5"}, false, {kLeft, Key::byte('5')}},
    // Keys without a name of ours are one key each that means nothing.
    {"Ctrl-Left is one key", {"\x1b[1;5Dx"}, false, {kUnknown, Key::byte('x')}},
    {"Shift-F1 is one key", {"\x1b[1;2P"}, false, {kUnknown}},
    {"unknown CSI with long parameters", {"\x1b[200~y"}, false, {kUnknown, Key::byte('y')}},
    {"unknown SS3", {"\x1bOxz"}, false, {kUnknown, Key::byte('z')}},
    {"unknown Linux console key", {"\x1b[[Jq"}, false, {kUnknown, Key::byte('q')}},
    {"Alt with a letter types nothing", {"\x1bxy"}, false, {kUnknown, Key::byte('y')}},
    {"Alt with a digit", {"\x1b" "1"}, false, {kUnknown}},
    {"Alt with backspace", {"\x1b\x7f"}, false, {kUnknown}},
    {"Alt with a UTF-8 letter", {"\x1b\xc3\xa9z"}, false, {kUnknown, Key::byte('z')}},
    {"Alt with a UTF-8 letter split", {"\x1b\xc3", "\xa9"}, false, {kUnknown}},
    {"Alt with [ at the timeout", {"\x1b["}, true, {kUnknown}},
    {"unfinished sequence at the timeout", {"\x1b[12"}, true, {kUnknown}},
    {"broken-off sequence keeps the control key", {"\x1b[1\r"}, false, {kUnknown, kReturn}},
    {"UTF-8 letter to code page 437", {"\xc3\xa9"}, false, {Key::byte(130)}},
    {"UTF-8 split over reads", {"\xc3", "\xa9", "\xe2\x96", "\x91"}, false, {Key::byte(130), Key::byte(176)}},
    {"UTF-8 without a code page 437 glyph", {"\xe2\x82\xac!"}, false, {Key::typed(U'€'), Key::byte('!')}},
    {"UTF-8 C1 control ignored", {"\xc2\x9b!"}, false, {Key::byte('!')}},
    {"UTF-8 CJK character", {"\xe4\xb8\xad"}, false, {Key::typed(U'中')}},
    {"UTF-8 DOS symbol is not a control key", {"\xe2\x98\xba"}, false, {}},
    {"stray continuation byte ignored", {"\xa9z"}, false, {Key::byte('z')}},
    {"broken UTF-8 keeps the next byte", {"\xc3z"}, false, {Key::byte('z')}},
    {"unfinished UTF-8 dropped at the timeout", {"\xe2\x96"}, true, {}},
    {"overlong UTF-8 never gives ASCII", {"\xc0\xafq"}, false, {Key::byte('q')}},
};

TEST(KeyDecoder, ByteStrings) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new decoder for each case, as bytes held back by one would run into the next.
    KeyDecoder decoder(true);
    std::vector<Key> got;
    for (const std::string& read : c.reads) {
      auto keys = decoder.feed(read);
      got.insert(got.end(), keys.begin(), keys.end());
    }
    if (c.timeout) {
      auto keys = decoder.timeout();
      got.insert(got.end(), keys.begin(), keys.end());
      // A timeout must decide everything: bytes left in the buffer would join the next key typed.
      EXPECT_FALSE(decoder.pending());
    }
    EXPECT_EQ(describe(got), describe(c.keys));
  }
}

TEST(KeyDecoder, PendingUntilTheSequenceIsComplete) {
  KeyDecoder decoder(true);
  // ESC [ begins many table entries, so the decoder waits instead of reporting an unknown key.
  EXPECT_TRUE(decoder.feed("\x1b[").empty());
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(describe(decoder.feed("C")), describe({kRight}));
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, TerminalKeyStringsAreMerged) {
  // A terminal whose terminfo gives its own F1 and left arrow.
  KeyDecoder decoder(true, {{"\x1b[M~", kF1}, {"\x1b\x1b[D", kLeft}, {"a", kF1}});
  // ESC ESC [ D is one key here only because the terminal's table has it; otherwise it would be
  // Escape and then Left. The ESC O P entry still works beside the terminal's own F1, and the
  // entry for "a" is refused because it does not start with ESC, so the letter stays a letter.
  EXPECT_EQ(describe(decoder.feed("\x1b[M~\x1b\x1b[D\x1bOPa")), describe({kF1, kLeft, kF1, Key::byte('a')}));
}

// Every way of cutting the bytes into two reads gives the keys of one read.
TEST(KeyDecoder, KeysDoNotDependOnTheSplit) {
  // ESC O P Q extends the well-known F1 string ESC O P. After ESC O P the decoder must wait for
  // another byte: Q makes it F2, while x settles it as F1 followed by the letter x.
  const std::vector<KeyString> terminal = {{"\x1b[M~", kF1}, {"\x1bOPQ", keys::kF2}};
  for (std::string bytes : {"\x1bOPQ\x1bOPx", "\x1b[1;2P\x1b[M~\x1bx\x1b\xc3\xa9\xe2\x96\x91", "a\x1b[[A\x1b\x1b[D\r"}) {
    KeyDecoder whole(true, terminal);
    // No timeout is called here, so the byte strings must end in something complete; a trailing
    // ESC would be missing from both results.
    std::vector<Key> expected = whole.feed(bytes);
    // The cuts at 0 and at the full size make one of the two reads empty, which must change
    // nothing.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      KeyDecoder split(true, terminal);
      std::vector<Key> got = split.feed(bytes.substr(0, cut));
      for (const Key& key : split.feed(bytes.substr(cut))) got.push_back(key);
      EXPECT_EQ(describe(got), describe(expected)) << "cut at " << cut;
    }
  }
}

// A locked keyboard: the break keys' bytes are no key anywhere, not in an
// escape sequence, not in a UTF-8 character, not after ESC.
TEST(KeyDecoder, DroppedControlBytesAreNoKeyAtAll) {
  // A dropped byte still breaks the sequence it lands in. In "\x1b[\x03" "D5" the ESC [ ends as
  // one kUnknown, 3 vanishes, and D and 5 are plain characters, not the left arrow. In the UTF-8
  // letter the lead byte 0xC3 is lost at the Ctrl-Z, and 0xA9 is then a stray continuation byte.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"alone", "\x03\x1c\x1a\x13\x11", {}},
      {"between keys", "a\x03" "b\x1a\r", {Key::byte('a'), Key::byte('b'), kReturn}},
      {"other control keys stay", "\x01\x08\t\x1b", {Key::byte(1), kBackspace, Key::byte(9), kEscape}},
      {"inside a sequence", "\x1b[\x03" "D5", {kUnknown, Key::byte('D'), Key::byte('5')}},
      {"inside a UTF-8 letter", "\xc3\x1a\xa9x", {Key::byte('x')}},
      {"after ESC", "\x1b\x03", {kEscape}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(true);
    // 200 lies outside the 32 control codes and must be passed over without disturbing the rest.
    decoder.dropControlBytes({3, 28, 26, 19, 17, 200});
    std::vector<Key> got = decoder.feed(c.bytes);
    // The cases that end in a lone ESC, or in ESC before a dropped byte, are only complete once
    // nothing is left waiting.
    for (const Key& key : decoder.timeout()) got.push_back(key);
    EXPECT_EQ(describe(got), describe(c.keys));
  }
}

TEST(KeyDecoder, Latin1WithoutUtf8) {
  KeyDecoder decoder(false);
  // Each byte is its own character here, so nothing waits for a second one: 0xE9 is é, byte 130,
  // and 0xF1 is ñ, byte 164.
  EXPECT_EQ(describe(decoder.feed("\xe9\xf1")), describe({Key::byte(130), Key::byte(164)}));
  // Latin-1 letters code page 437 lacks come as what they are.
  EXPECT_EQ(describe(decoder.feed("\xf5\xd8")), describe({Key::typed(U'õ'), Key::typed(U'Ø')}));
}

}  // namespace
