#pragma once

#include <signal.h>

// Holds back, for its lifetime, the signals that end the program from their
// handler (SIGINT, SIGTERM, SIGHUP, SIGQUIT), so that a few steps that must
// not be cut in the middle run to their end; one that arrives meanwhile
// stays pending and acts as soon as this goes (its handler then ends the
// program as it would have). Signals the caller had blocked stay blocked.
// For the calling thread only; never fails.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t before_;
};
