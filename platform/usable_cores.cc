/*
 * Asks the scheduler for the affinity mask first, and takes the hardware's own count only when
 * that yields nothing.
 */
#include "platform/usable_cores.h"

#include <sched.h>

#include <thread>

int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  unsigned online = std::thread::hardware_concurrency();
  return online > 0 ? static_cast<int>(online) : 1;
}
