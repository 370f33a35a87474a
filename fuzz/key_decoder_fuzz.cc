// Typed bytes are outside input: whatever arrives, the decoder delivers
// only keys of the model, never holds bytes for ever, and gives the same
// keys however the bytes were cut into reads (only a timeout may change
// them, and it comes at the end here).
//
// Input: byte 0 chooses UTF-8 (bit 0) and seeds the cuts; the rest is what
// the terminal sent.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

void check(const std::vector<Key>& keys) {
  for (const Key& key : keys)
    if (key.code == 0 && key.scan == 0) std::abort();  // neither a byte nor an extended key
}

// The keys of `bytes` read in pieces of 1 to `longest` bytes, their sizes
// drawn from `seed` (`longest` 0: all in one read), then the timeout.
std::vector<Key> decode(bool utf8, std::string_view bytes, std::size_t longest, std::uint32_t seed) {
  KeyDecoder decoder(utf8, {{"\x1b[M~", keys::kF1}, {"\x1bOPQ", keys::kF2}});
  std::vector<Key> all;
  while (!bytes.empty()) {
    std::size_t take = bytes.size();
    if (longest > 0) {
      seed = seed * 1103515245u + 12345u;
      take = std::min<std::size_t>(take, 1 + (seed >> 16) % longest);
    }
    std::vector<Key> keys = decoder.feed(bytes.substr(0, take));
    all.insert(all.end(), keys.begin(), keys.end());
    bytes.remove_prefix(take);
  }
  std::vector<Key> keys = decoder.timeout();
  all.insert(all.end(), keys.begin(), keys.end());
  if (decoder.pending()) std::abort();
  check(all);
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool utf8 = (data[0] & 1) != 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<Key> whole = decode(utf8, bytes, 0, 0);
  if (decode(utf8, bytes, 1, 0) != whole) std::abort();  // one byte per read
  if (decode(utf8, bytes, 9, data[0]) != whole) std::abort();
  return 0;
}
