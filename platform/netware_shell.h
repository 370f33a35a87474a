#pragma once

#include <array>
#include <cstdint>

#include "platform/login_name.h"

// The two records the program exchanges with the NetWare shell. Both live
// for the whole run, start all zero and are reused by every query; numbers
// in them are little-endian.
struct NetWareRecords {
  // 0-1: bytes that follow (2), 2: subfunction, 3: connection number.
  std::array<std::uint8_t, 4> call{};
  // 0-1: size of the reply area (61), 2-5: object ID, 6-7: object type,
  // 8-55: object name (the login name, code 0 filled), 56-62: login time.
  std::array<std::uint8_t, 63> reply{};
};

inline constexpr std::uint8_t kGetConnectionInformation = 0x16;
inline constexpr std::uint8_t kReplyAreaSize = 61;  // reply bytes after the size field
inline constexpr int kReplyNameOffset = 8;
inline constexpr int kReplyNameSize = 48;

// What stands in for the shell's two INT 21h services. There is no NetWare
// here: the session's login name plays the name the file server would give.
// Without a login name the stand-in behaves as DOS does without a shell:
// the connection number is 0 and neither record is touched.
class NetWareShell {
 public:
  explicit NetWareShell(const LoginNameSource& login) : login_(login) {}

  // Get Connection Number (AH = DCh): the value handed back in AL.
  std::uint8_t getConnectionNumber() const;
  // Get Connection Information (AH = E3h, subfunction 16h): fills `reply`
  // from `call` as the shell would.
  void getConnectionInformation(const std::array<std::uint8_t, 4>& call,
                                std::array<std::uint8_t, 63>& reply) const;

 private:
  const LoginNameSource& login_;
};
