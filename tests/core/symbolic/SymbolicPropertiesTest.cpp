// The global properties (liveness among them) from the diagram against the explorer's, on random nets whose graphs
// the explorer finishes.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "analysis/GlobalProperties.h"
#include "net/NetFile.h"
#include "symbolic/SymbolicProperties.h"

namespace {

using namespace zandorim;

// Any verdict other than True turns into false here, so the loop below must first drop the nets
// whose exploration did not give a full answer.
bool AsBool(Verdict v) { return v == Verdict::True; }

TEST(SymbolicProperties, AgreeWithTheExplorerOnRandomNets) {
  // The fixed seed gives the generator the same sequence on each run, so a failing round can be
  // repeated.
  std::mt19937 random(33);
  int compared = 0;
  int deadlocks = 0, stable = 0, quasiLive = 0, safe = 0, lives = 0;
  for (int round = 0; round < 400; ++round) {
    std::unique_ptr<NetStructure> net = round % 2 ? RandomNet(random) : RandomConservativeNet(random);
    GlobalPropertiesOptions options;
    options.Components = true;  // the explorer's liveness
    const GlobalProperties p = AnalyseGlobalProperties(*net, options);
    // The explorer can serve as the reference only where it saw the whole graph. A net that was
    // cut short, came near the token cap or went to coverability is skipped, which is why compared
    // can stay below 400.
    if (p.End != ExplorationEnd::Complete || p.NearTokenCap || p.Coverability) continue;
    SymbolicStateSpace space(SymbolicNetOf(*net).Value(), {});
    ASSERT_TRUE(space.Build().Ok());
    const Result<SymbolicVerdicts> v = SymbolicGlobalVerdicts(space, net->TransitionCount);
    ASSERT_TRUE(v.Ok());
    EXPECT_EQ(v->Deadlock, AsBool(p.Deadlock)) << FormatNetText(*net);
    EXPECT_EQ(v->OneSafe, AsBool(p.Safe)) << FormatNetText(*net);
    EXPECT_EQ(v->QuasiLive, AsBool(p.QuasiLive)) << FormatNetText(*net);
    EXPECT_EQ(v->StableMarking, AsBool(p.StableMarking)) << FormatNetText(*net);
    const Result<bool> live = SymbolicLiveness(space, net->TransitionCount);
    ASSERT_TRUE(live.Ok());
    EXPECT_EQ(*live, AsBool(p.Live)) << FormatNetText(*net);
    // The bool adds 0 or 1, so this tally counts the nets found live, like the four sums below.
    lives += *live;
    ++compared;
    deadlocks += v->Deadlock, stable += v->StableMarking, quasiLive += v->QuasiLive, safe += v->OneSafe;
  }
  // Both answers of every property were met.
  EXPECT_GT(compared, 100);
  // A tally of 0 or one equal to compared would mean that all nets gave the same answer, and
  // agreement on that property would then prove little.
  for (const int trueOnes : {deadlocks, stable, quasiLive, safe, lives}) {
    EXPECT_GT(trueOnes, 0);
    EXPECT_LT(trueOnes, compared);
  }
}

}  // namespace
