// Routes of files built to branch or to loop without end: the work and the
// map stay bounded, the counts stay exact.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/route_map.h"
#include "definition/definition_fault.h"
#include "definition/interview_routes.h"
#include "definition/main_section_reader.h"
#include "definition/question_section_reader.h"

namespace {

Questionnaire read(const std::string& file) {
  Questionnaire q;
  CollectingFaultSink faults;
  TextLines main(file);
  readMainSection(q, "ROUTES.DAT", main, faults);
  TextLines sections(file);
  readQuestionSections(q, sections, faults);
  EXPECT_TRUE(faults.faults().empty());
  return q;
}

std::string section(int number, bool ignored) {
  char header[16];
  std::snprintf(header, sizeof header, "[%02d]\r\n", number);
  return header + std::string(ignored ? "IGN\r\n" : "") + "Type=OPT\r\nPrompt=Q\r\n";
}

std::string follow(int option, int target) {
  return "Opt=o" + std::to_string(option) + "\r\nFol=" + std::to_string(target) + "\r\n";
}

// Question n has an option that asks question n + 1 twice: the longest
// route asks question n 2^(n-1) times, and the map would have more lines
// than that.
TEST(RouteMap, ABranchingFileStopsTheMapAndCountsExactly) {
  std::string file = "Title=Branches\r\n";
  for (int n = 1; n <= 40; ++n) {
    file += section(n, n > 1);
    file += "Opt=o\r\nFol=" + std::to_string(n + 1) + "\r\nFol=" + std::to_string(n + 1) + "\r\nOpt=p\r\n";
  }
  file += "[41]\r\nIGN\r\nType=YES\r\nPrompt=Last?\r\n";
  Questionnaire q = read(file);
  InterviewRoutes routes = interviewRoutes(q);
  EXPECT_EQ(routes.shortest, 1);
  EXPECT_EQ(routes.longest, (1LL << 41) - 1);
  std::vector<std::string> map = routeMap(q, routes);
  ASSERT_EQ(map.size(), kMaxRouteMapLines + 5);
  EXPECT_EQ(map[kMaxRouteMapLines + 1], "(the map stops here: it would be longer than 10000 lines)");
  EXPECT_EQ(map.back(), "longest route: 2199023255551 questions");
}

// Nine questions that each lead to every other: every loop is found once,
// at most one for each follow-on line, each written from the question it
// leads back to round to it again.
TEST(RouteMap, AKnotOfLoops) {
  std::string file = "Title=Knot\r\n";
  for (int n = 1; n <= 9; ++n) {
    file += section(n, n > 1);
    for (int other = 1; other <= 9; ++other)
      if (other != n) file += follow(other, other);
  }
  Questionnaire q = read(file);
  InterviewRoutes routes = interviewRoutes(q);
  EXPECT_EQ(routes.longest, 9);  // a route through all nine, each once
  ASSERT_FALSE(routes.loops.empty());
  std::set<int> entries;
  for (const FollowOnLoop& loop : routes.loops) {
    EXPECT_TRUE(entries.insert(loop.entry).second) << loop.entry;
    ASSERT_GE(loop.cycle.size(), 2u);
    EXPECT_EQ(loop.cycle.front(), loop.cycle.back());
    EXPECT_EQ(q.followOns.at(loop.entry), loop.cycle.back());
  }
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(routes.asked[static_cast<std::size_t>(n)]) << n;
}

}  // namespace
