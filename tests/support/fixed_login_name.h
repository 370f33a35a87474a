#pragma once

#include <string>
#include <utility>

#include "platform/login_name.h"

// A login name fixed by the test; empty plays a session without one.
class FixedLoginName : public LoginNameSource {
 public:
  explicit FixedLoginName(std::string name = {}) : name_(std::move(name)) {}
  std::string loginName() const override { return name_; }

 private:
  std::string name_;
};
