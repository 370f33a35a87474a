#pragma once

#include <string>

#include "console/screen_model.h"
#include "tests/support/test_run.h"

// Puts the screen where the run sequence has it before a question: the
// title screen's backdrop, the interview frame over it, the colours black
// on light grey. Returns the page as the frame left it.
Page startInterview(TestRun& t, const std::string& title = "Canteen survey", const std::string& subtitle = "");
