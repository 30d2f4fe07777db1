// The random walks: the same findings for a seed on any number of threads, findings that
// replay with the firing rule, the leaning walks' pull toward their goal, and the markings
// that prove nothing.

#include <gtest/gtest.h>

#include <sstream>

#include "GeneratedNets.h"
#include "WalkFormulas.h"
#include "analysis/planner/WalkTechnique.h"
#include "analysis/walks/RandomWalks.h"
#include "analysis/walks/WitnessReplay.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using K = FormulaKind;

std::unique_ptr<NetStructure> Net(const std::string& text) {
  std::unique_ptr<NetStructure> net = ParseNetText(text).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << text;
  return net;
}

// Philosophers-6 (729 markings): some eat, some hold both forks' first halves, a deadlock,
// and a marking no walk can meet.
struct PhilosopherGoals {
  FormulaBuilder eats, caught, dead, never;
  std::vector<WalkGoal> goals;
  PhilosopherGoals() {
    CompareSum(eats, K::IntegerGreaterOrEqual, {25, 27, 29}, 3);    // three apart eat at once
    CompareSum(caught, K::IntegerGreaterOrEqual, {13, 14, 15, 16, 17, 18}, 6);  // all caught their left fork
    dead.Of(K::Deadlock);
    CompareSum(never, K::IntegerGreaterOrEqual, {25, 26}, 2);  // two neighbours eat
    goals = {{&eats.F, true}, {&caught.F, true}, {&dead.F, true}, {&never.F, true}};
  }
};

WalkReport Walk(const NetStructure& net, const std::vector<WalkGoal>& goals, uint64_t seed, int threads) {
  WalkOptions options;
  options.Seed = seed;
  options.Threads = threads;
  options.MostWalks = 64;
  options.Depth = 32;
  return RunRandomWalks(net, goals, options);
}

TEST(RandomWalks, FindTheSameWitnessesForASeedOnAnyNumberOfThreads) {
  const std::unique_ptr<NetStructure> net = Net(PhilosophersNetText(6));
  const PhilosopherGoals p;
  // Walks of eight steps, on threads that run them in any order.
  WalkOptions options;
  options.Seed = 7;
  options.MostWalks = 3000;
  options.Depth = 8;
  const WalkReport one = RunRandomWalks(*net, p.goals, options);
  for (const int threads : {2, 4, 8}) {
    options.Threads = threads;
    const WalkReport more = RunRandomWalks(*net, p.goals, options);
    for (size_t g = 0; g < p.goals.size(); ++g) {
      SCOPED_TRACE(testing::Message() << "goal " << g << ", threads " << threads);
      EXPECT_EQ(more.Findings[g].Found, one.Findings[g].Found);
      EXPECT_EQ(more.Findings[g].Walk, one.Findings[g].Walk);
      EXPECT_EQ(more.Findings[g].Path, one.Findings[g].Path);
    }
  }
  // The goals met, and the one that cannot be; another seed walks elsewhere.
  EXPECT_TRUE(one.Findings[0].Found && one.Findings[1].Found && one.Findings[2].Found);
  // None of the walks before the one that met a goal meets it.
  for (size_t g = 0; g < 3; ++g) {
    options.MostWalks = one.Findings[g].Walk;
    EXPECT_FALSE(RunRandomWalks(*net, {p.goals[g]}, options).Findings[0].Found) << "goal " << g;
  }
  options.MostWalks = 3000;
  EXPECT_FALSE(one.Findings[3].Found);
  options.Seed = 8;
  EXPECT_NE(RunRandomWalks(*net, p.goals, options).Findings[2].Path, one.Findings[2].Path);
}

TEST(RandomWalks, EveryFindingReplaysWithTheFiringRuleToItsGoal) {
  const std::unique_ptr<NetStructure> net = Net(PhilosophersNetText(6));
  const PhilosopherGoals p;
  const CompiledNet compiled(*net);
  for (const uint64_t seed : {1, 2, 3}) {
    const WalkReport report = Walk(*net, p.goals, seed, 2);
    for (size_t g = 0; g < p.goals.size(); ++g) {
      if (!report.Findings[g].Found) continue;
      EXPECT_TRUE(ReplayWitness(*net, compiled, report.Findings[g].Path, p.goals[g])) << "goal " << g;
    }
  }
  // A sequence that leads elsewhere, or fires a transition not enabled, is no witness.
  EXPECT_FALSE(ReplayWitness(*net, compiled, {1}, p.goals[2]));
  EXPECT_FALSE(ReplayWitness(*net, compiled, {13}, p.goals[2]));
}

// Tokens moved between two places one at a time, either way: a uniform walk keeps them
// spread about evenly, a walk leaning toward gathering them all in p2 gathers them.
TEST(RandomWalks, ALeaningWalkGathersTokensWhereAUniformOneSpreadsThem) {
  const std::unique_ptr<NetStructure> net = Net("NET 2 2 100 0 p1 | p2 | p2 | p1 |");
  FormulaBuilder all;
  CompareSum(all, K::IntegerGreaterOrEqual, {2}, 100);
  WalkOptions options;
  options.MostWalks = 2;  // walk 0 uniform, walk 1 leaning
  options.Depth = 1024;
  const WalkReport report = RunRandomWalks(*net, {{&all.F, true}}, options);
  ASSERT_TRUE(report.Findings[0].Found);
  EXPECT_EQ(report.Findings[0].Walk, 1u);
  EXPECT_LT(report.Findings[0].Path.size(), size_t(400));
}

// t1 doubles p1's tokens, but p1 holds the most a place can: this system's rule holds t1
// back, the contest's fires it. The marking is dead here only.
constexpr const char* CappedNet = "NET 1 1 32767 p1 | p1 p1 |";

TEST(RandomWalks, AMarkingWhereTheCapHoldsAFiringBackDecidesNothing) {
  const std::unique_ptr<NetStructure> capped = Net(CappedNet);
  const PlannedAnswer deadlock = DeadlockByWalks(*capped, WalkSettings(), Deadline());
  EXPECT_FALSE(deadlock.Decided);
  // Without the cap in the way the same net's dead marking is met.
  const std::unique_ptr<NetStructure> empty = Net("NET 1 1 0 p1 | p1 p1 |");
  EXPECT_EQ(DeadlockByWalks(*empty, WalkSettings(), Deadline()).Value, "TRUE");
}

TEST(RandomWalks, LeaveNetsTheExplorationRefusesAlone) {
  // ω in the initial marking; a transition without input places (t2).
  for (const char* text : {"NET 2 1 -1 0 p1 | p2 |", "NET 2 2 1 0 p1 | p2 | | p1 |"}) {
    const std::unique_ptr<NetStructure> net = Net(text);
    FormulaBuilder moved;
    CompareSum(moved, K::IntegerGreaterOrEqual, {2}, 1);
    std::vector<Property> properties = {FormulaProperty("moved", PropertyKind::ExistsFinally, moved.F)};
    std::vector<PlannedAnswer> answers(1);
    DecideByWalks(*net, properties, WalkSettings(), Deadline(), answers);
    EXPECT_FALSE(answers[0].Decided) << text;
  }
}

}  // namespace

}  // namespace zandorim
