// The directed search: a witness found nearest first and replayed, the whole state space seen
// before it says a goal is met nowhere, and never so where a limit or the cap cut it short.

#include <gtest/gtest.h>

#include "GeneratedNets.h"
#include "WalkFormulas.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/walks/DirectedSearch.h"
#include "analysis/walks/WitnessReplay.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using K = FormulaKind;

TEST(DirectedSearch, FindsAWitnessThatReplaysWithoutSeeingTheWholeStateSpace) {
  // Philosophers-8: 6,561 markings; all eight hold their first fork in a dead marking.
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(8)).ValueOr(nullptr);
  FormulaBuilder dead, allCaught;
  dead.Of(K::Deadlock);
  CompareSum(allCaught, K::IntegerGreaterOrEqual, {17, 18, 19, 20, 21, 22, 23, 24}, 8);
  const std::vector<WalkGoal> goals = {{&allCaught.F, true}, {&dead.F, true}};
  const SearchReport report = RunDirectedSearch(*net, goals, 0, {});
  ASSERT_TRUE(report.Findings[0].Found);
  EXPECT_FALSE(report.Complete);
  // Straight to it: eight catches, and few markings on the way.
  EXPECT_EQ(report.Findings[0].Path.size(), size_t(8));
  EXPECT_LT(report.Markings, uint64_t(200));
  const CompiledNet compiled(*net);
  EXPECT_TRUE(ReplayWitness(*net, compiled, report.Findings[0].Path, goals[0]));
  // The marking met is dead too, and shown to that goal as well.
  ASSERT_TRUE(report.Findings[1].Found);
  EXPECT_TRUE(ReplayWitness(*net, compiled, report.Findings[1].Path, goals[1]));
}

TEST(DirectedSearch, SaysAGoalIsMetNowhereOnlyAfterEveryMarking) {
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(5)).ValueOr(nullptr);
  FormulaBuilder neighbours;
  CompareSum(neighbours, K::IntegerGreaterOrEqual, {21, 22}, 2);  // two neighbours eat at once
  const std::vector<WalkGoal> goals = {{&neighbours.F, true}};
  const SearchReport report = RunDirectedSearch(*net, goals, 0, {});
  EXPECT_FALSE(report.Findings[0].Found);
  EXPECT_TRUE(report.Complete);
  StateSpaceExplorer explorer(*net, {});
  ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  EXPECT_EQ(report.Markings, explorer.Markings());
  // Fewer markings than there are: not complete.
  SearchOptions few;
  few.MostMarkings = 100;
  const SearchReport cut = RunDirectedSearch(*net, goals, 0, few);
  EXPECT_FALSE(cut.Complete);
  EXPECT_LE(cut.Markings, uint64_t(100));
}

TEST(DirectedSearch, IsNeverCompleteWhereTheCapHeldAFiringBack) {
  // t2 would double p2's tokens past the cap: this system's state space has one marking more
  // to stop at than the contest's.
  const std::unique_ptr<NetStructure> net = ParseNetText("NET 2 2 1 32766 p1 | p2 | p2 | p2 p2 |").ValueOr(nullptr);
  FormulaBuilder gone;
  CompareSum(gone, K::IntegerLess, {2}, 1);
  const SearchReport report = RunDirectedSearch(*net, {{&gone.F, true}}, 0, {});
  EXPECT_FALSE(report.Findings[0].Found);
  EXPECT_FALSE(report.Complete);
}

}  // namespace

}  // namespace zandorim
