// The report's deadlock line counts its dead markings in words that agree with
// the number.

#include <gtest/gtest.h>

#include "analysis/AnalysisReport.h"
#include "analysis/GlobalProperties.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct DeadlockCase {
  const char *name;
  const char *net;
  const char *line;
};

// One dead marking: p1 -> t1 -> p2. Two: t1 and t2 each empty p1 into a place
// of their own.
const DeadlockCase kCases[] = {
    {"One", "NET 2 1 1 0 p1 | p2 |",
     "Deadlock: yes, 1 dead marking; shortest firing sequence to one: t1"},
    {"Two", "NET 3 2 1 0 0 p1 | p2 | p1 | p3 |",
     "Deadlock: yes, 2 dead markings; shortest firing sequence to one: t1"},
};

class AnalysisReportDeadlockTest : public testing::TestWithParam<DeadlockCase> {
};

TEST_P(AnalysisReportDeadlockTest, CountsTheDeadMarkingsInAgreeingWords) {
  const auto net = ParseNetText(GetParam().net);
  ASSERT_TRUE(net);
  const std::string report =
      AnalysisReportText(AnalyseGlobalProperties(**net, {}), OwnNames(**net));
  EXPECT_NE(report.find(GetParam().line), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Counts, AnalysisReportDeadlockTest,
                         testing::ValuesIn(kCases), [](const auto &info) {
                           return std::string(info.param.name);
                         });

} // namespace

}  // namespace zandorim
