/*
 * Turns the system clock into local hours and minutes, a local date text and the wait until the
 * minute changes.
 */
#include "platform/clock.h"

#include <cstdio>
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
  // The extra 5 ms end the wait just past the minute: 59990 ms into it gives 15, not 10.
  return milliseconds(60000) - intoMinute + milliseconds(5);
}

std::string timeOfDayText(const TimeOfDay& time) {
  char text[8];
  // The remainders bound both numbers, so even "-99:-99" with its terminator fits the 8 bytes.
  std::snprintf(text, sizeof text, "%02d:%02d", time.hours % 100, time.minutes % 100);
  return text;
}

std::string localDateText() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}
