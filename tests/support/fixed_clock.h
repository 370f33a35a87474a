#pragma once

#include <chrono>

#include "platform/clock.h"

// A clock that shows a fixed time, for tests; set() moves it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay time = {}) : time_(time) {}
  void set(TimeOfDay time) { time_ = time; }
  TimeOfDay now() const override { return time_; }
  std::chrono::milliseconds untilNextMinute() const override { return std::chrono::milliseconds(1000); }

 private:
  TimeOfDay time_;
};
