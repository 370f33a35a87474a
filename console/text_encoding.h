#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The two encodings the program's files come in, and the way between
// their bytes and cell text (see cell_text.h).
enum class TextEncoding {
  // One byte a character, the DOS character set: every byte has a glyph,
  // codes 1 to 31 and 127 included.
  cp437,
  utf8,
};

// Cell text of `bytes` written in `encoding`. Code page 437 bytes become
// the characters they show (code 0 stays code 0); they never need
// composing and all fill one cell. UTF-8 is composed (NFC) and whatever
// does not fill one cell becomes `?`, as does each invalid byte.
std::string decodeText(std::string_view bytes, TextEncoding encoding);

// Cell text of a name the system gave (a file name, a login name): read
// as UTF-8 when it is valid UTF-8, else as code page 437.
std::string decodeName(std::string_view bytes);

// True when a file in `encoding` can hold character `c`.
bool canHold(TextEncoding encoding, char32_t c);

// The bytes of cell text `text` in `encoding`, or nullopt when a character
// of it has no code there (only code page 437 lacks characters). Decoding
// the result gives `text` back.
std::optional<std::string> encodeText(std::string_view text, TextEncoding encoding);

// A character the author wrote that will not show as itself: it does not
// fill one cell and the screens show `?` in its place.
struct UnshownCharacter {
  std::size_t column = 0;  // 1-based, in characters of the composed text
  char32_t character = 0;
};

// The characters of `bytes` (in `encoding`) that decodeText() turns into
// `?`, in order. Code page 437 text has none.
std::vector<UnshownCharacter> charactersNotShown(std::string_view bytes, TextEncoding encoding);
