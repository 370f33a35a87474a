/*
 * Asks getlogin first and the password database second, copying the name out before the local
 * lookup buffer that holds it goes away.
 */
#include "platform/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

std::string SystemLoginName::loginName() const {
  if (const char* name = getlogin(); name != nullptr && *name != '\0') return name;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr)
    return found->pw_name;
  return {};
}
