#pragma once

#include <chrono>
#include <string>

struct TimeOfDay {
  int hours = 0;    // 0 to 23
  int minutes = 0;  // 0 to 59
  bool operator==(const TimeOfDay&) const = default;
};

// The time as the screens and the results file show it: "HH:MM", two
// digits each.
std::string timeOfDayText(const TimeOfDay& time);

// Today's local date as reports show it: "YYYY-MM-DD".
std::string localDateText();

// The time of day, behind an interface so tests can fix or step it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay now() const = 0;
  // How long until the minute shown by now() changes; a screen that shows
  // the time waits no longer than this.
  virtual std::chrono::milliseconds untilNextMinute() const = 0;
};

// The system's local time.
class SystemClock : public Clock {
 public:
  TimeOfDay now() const override;
  std::chrono::milliseconds untilNextMinute() const override;
};
