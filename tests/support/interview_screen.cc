#include "tests/support/interview_screen.h"

#include "screens/screen_layout.h"

Page startInterview(TestRun& t, const std::string& title, const std::string& subtitle) {
  t.run.settings.title = title;
  t.run.settings.subtitle = subtitle;
  paintBackdrop(t.console);
  drawInterviewFrame(t.run);
  Page frame = t.screen();
  t.console.setColours(0, 7);
  return frame;
}
