#pragma once

#include "app/settings.h"
#include "console/console.h"
#include "definition/questionnaire.h"
#include "platform/clock.h"
#include "platform/login_name.h"
#include "results/results_layout.h"
#include "results/user_identity.h"

// The services the PC gave the program; main passes the real ones, a test
// its doubles.
struct Services {
  Console& console;
  Clock& clock;
  LoginNameSource& login;
};

// One run of the program: the services, and the values that live for the
// whole run (the settings, the questionnaire, the respondent's identity).
// main (or a test) makes one; nothing else holds state between the steps.
struct Program {
  explicit Program(Services s) : services(s) {}

  Services services;
  Settings settings;
  Questionnaire questionnaire;
  Identity identity;
  // The encoding the results file is written and read in.
  TextEncoding resultsEncoding = TextEncoding::cp437;

  Console& console() const { return services.console; }
  // How this run's results lines are laid out.
  ResultsLayout resultsLayout() const {
    return resultsLayoutFor(settings.withUserId, settings.withTimeStamp, questionnaire.separator, resultsEncoding);
  }
};
