#pragma once

#include "console/console.h"
#include "definition/definition_fault.h"

// The interview's fault sink: each definition fault is shown on its own
// screen, as the program has always shown it (the no-title warning as
// plain lines at the cursor, the follow-on fault at the cursor, every
// other fault on a cleared screen), and the run ends there (ProgramEnd,
// kExitWrongInput): report() never returns.
class FaultScreens : public FaultSink {
 public:
  explicit FaultScreens(Console& console) : console_(console) {}
  [[noreturn]] void report(const DefinitionFault& fault) override;

 private:
  Console& console_;
};
