#include "platform/clock.h"

#include <ctime>

TimeOfDay SystemClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return TimeOfDay{local.tm_hour, local.tm_min};
}

std::chrono::milliseconds SystemClock::untilNextMinute() const {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto intoMinute = duration_cast<milliseconds>(now) % minutes(1);
  return milliseconds(60000) - intoMinute + milliseconds(5);
}
