#include "platform/netware_shell.h"

#include <algorithm>
#include <string>

namespace {

// The one connection a workstation with a login holds here.
constexpr std::uint8_t kOwnConnection = 1;

}  // namespace

std::uint8_t NetWareShell::getConnectionNumber() const {
  return login_.loginName().empty() ? 0 : kOwnConnection;
}

void NetWareShell::getConnectionInformation(const std::array<std::uint8_t, 4>& call,
                                            std::array<std::uint8_t, 63>& reply) const {
  std::string name = login_.loginName();
  if (name.empty()) return;  // no shell: nobody answers
  bool wellFormed = call[0] == 2 && call[1] == 0 && call[2] == kGetConnectionInformation &&
                    call[3] == kOwnConnection && reply[0] == kReplyAreaSize && reply[1] == 0;
  if (!wellFormed) return;  // the shell answers such a call with an error code only
  // Object ID, type and login time are not known here; they read as zero.
  std::fill(reply.begin() + 2, reply.end(), 0);
  std::size_t length = std::min<std::size_t>(name.size(), kReplyNameSize);
  std::copy_n(name.begin(), length, reply.begin() + kReplyNameOffset);
}
