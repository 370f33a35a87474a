/*
 * Sets the titles before the frame is drawn from them, and takes the page before the colours
 * change.
 */
#include "tests/support/interview_screen.h"

#include "screens/screen_layout.h"

Page startInterview(TestRun& t, const std::string& title, const std::string& subtitle) {
  t.questionnaire.title = title;
  t.questionnaire.subtitle = subtitle;
  paintBackdrop(t.console);
  drawInterviewFrame(t.console, t.questionnaire);
  Page frame = t.screen();
  t.console.setColours(0, 7);
  return frame;
}
