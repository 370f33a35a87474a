#pragma once

#include <string>
#include <vector>

#include "definition/interview_routes.h"
#include "definition/questionnaire.h"

// The route map of the author's check (tovi --check --routes), as plain
// lines: a blank line; the questions asked in their own turn, in file
// order, each as its number and prompt; under an options question each
// option that brings follow-ons, as "N) text", three columns deeper; under
// the option the follow-ons it asks, in order, three columns deeper again,
// each with its own options and follow-ons. A follow-on the interview
// passes over (one that names no question, or a question still being
// asked) is marked so and not followed; a file in which no question is
// asked says so. Then a blank line and the number of
// question screens on the shortest and on the longest route. A map that
// would pass kMaxRouteMapLines lines (possible only for files built to
// branch without end) stops there, saying so.
std::vector<std::string> routeMap(const Questionnaire& questionnaire, const InterviewRoutes& routes);

inline constexpr std::size_t kMaxRouteMapLines = 10000;
