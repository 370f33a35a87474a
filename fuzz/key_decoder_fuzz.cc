// Typed bytes are outside input: whatever arrives, in whatever pieces, the
// decoder must deliver only keys of the model and never hold bytes for
// ever.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/key_decoder.h"

namespace {

void check(const std::vector<Key>& keys) {
  for (const Key& key : keys)
    if (key.code == 0 && key.scan == 0) std::abort();  // neither a byte nor an extended key
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses UTF-8 and the size of the reads.
  bool utf8 = (data[0] & 1) != 0;
  std::size_t piece = 1 + (data[0] >> 1) % 8;
  KeyDecoder decoder(utf8, {{"\x1b[M~", keys::kF1}});
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!bytes.empty()) {
    std::size_t take = bytes.size() < piece ? bytes.size() : piece;
    check(decoder.feed(bytes.substr(0, take)));
    bytes.remove_prefix(take);
  }
  check(decoder.timeout());
  if (decoder.pending()) std::abort();
  return 0;
}
