#pragma once

#include <string>

// The name the workstation's network login gives for this session. The
// real source asks the system; tests give a fixed name.
class LoginNameSource {
 public:
  virtual ~LoginNameSource() = default;
  // The login name, or empty when there is none.
  virtual std::string loginName() const = 0;
};

// The name recorded for the terminal's login (getlogin), else the user
// name of the real user id, else empty.
class SystemLoginName : public LoginNameSource {
 public:
  std::string loginName() const override;
};
