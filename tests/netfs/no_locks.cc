// Preloaded into the harness's writers (LD_PRELOAD) to stand for a network
// mount without a lock service: every record-lock request fails with
// ENOLCK, as on an NFS mount with "nolock" or without its lock daemon.
// Everything else fcntl does passes through.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using Fcntl = int (*)(int, int, ...);

bool isLockRequest(int command) {
  switch (command) {
    case F_SETLK: case F_SETLKW: case F_GETLK:
    case F_OFD_SETLK: case F_OFD_SETLKW: case F_OFD_GETLK:
      return true;
    default:
      return false;
  }
}

int forward(Fcntl real, int fd, int command, void* argument) {
  if (isLockRequest(command)) {
    errno = ENOLCK;
    return -1;
  }
  return real(fd, command, argument);
}

}  // namespace

extern "C" int fcntl(int fd, int command, ...) {
  va_list list;
  va_start(list, command);
  void* argument = va_arg(list, void*);
  va_end(list);
  static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
  return forward(real, fd, command, argument);
}

extern "C" int fcntl64(int fd, int command, ...) {
  va_list list;
  va_start(list, command);
  void* argument = va_arg(list, void*);
  va_end(list);
  static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl64"));
  return forward(real, fd, command, argument);
}
