#include "results/user_identity.h"

#include <algorithm>

#include "console/netware_shell.h"

void queryUserId(Run& run) {
  NetWareShell shell(run.platform.login);
  NetWareRecords& records = run.netWare;
  std::uint8_t connection = shell.getConnectionNumber();
  records.call = {2, 0, kGetConnectionInformation, connection};
  // The reply size goes in before each call; the rest keeps what the last
  // query left (all zero before the first).
  records.reply[0] = 61;
  records.reply[1] = 0;
  shell.getConnectionInformation(records.call, records.reply);
  auto name = records.reply.begin() + kReplyNameOffset;
  auto end = std::find(name, name + kReplyNameSize, 0);
  if (end == name + kReplyNameSize) end = name + (kReplyNameSize - 1);  // no code 0: 47 bytes
  run.settings.userId.assign(name, end);
}

void checkPriorCompletion(Run&) { throw std::logic_error("not built yet"); }
