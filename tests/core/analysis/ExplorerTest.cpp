// The explorer against the reachability tree of ReachBuild on random nets, and its limits.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "analysis/StateSpaceExplorer.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"
#include "reach/ReachNode.h"

namespace {

bool HoldsOmega(const NetStructure& net) {
  for (int k = 1; k <= net.PlaceCount; ++k)
    if (net.Marking[k] == Omega) return true;
  return false;
}

// Fires the transitions one after another with Fire, from the net's initial marking.
PlaceMarking Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return m;
}

// For a bounded net the tree expands every reachable marking once: one node per edge, one
// for the initial marking, one HANGS node per dead marking.
TEST(Explorer, AgreesWithTheReachabilityTreeOnRandomNets) {
  std::mt19937 random(11);
  int bounded = 0, unbounded = 0;
  for (int round = 0; round < 3000; ++round) {
    std::unique_ptr<NetStructure> net = RandomNet(random);
    ReachBuild build(*net, {});
    const BuildSummary tree = build.Run([](int level) { return level < 80; });
    if (!tree.Complete) continue;
    StateSpaceExplorer explorer(*net, {});
    const ExplorationEnd end = explorer.Explore();
    if (HoldsOmega(*net)) {
      ASSERT_EQ(end, ExplorationEnd::OmegaMarking);
      continue;
    }
    if (end == ExplorationEnd::Unbounded) {
      ++unbounded;
      ASSERT_TRUE(build.HasOmega()) << FormatNetText(*net);
      // The greater marking is met after the smaller one, on the way from it.
      const std::vector<int> before = explorer.PathTo(explorer.CoveredMarking());
      const std::vector<int> after = explorer.PathTo(explorer.CoveringMarking());
      ASSERT_LT(before.size(), after.size());
      EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
      continue;
    }
    ASSERT_EQ(end, ExplorationEnd::Complete);
    ASSERT_FALSE(build.HasOmega()) << FormatNetText(*net);
    ++bounded;
    EXPECT_EQ(explorer.Markings(), tree.DistinctMarkings) << FormatNetText(*net);
    EXPECT_EQ(explorer.Deadlocks(), tree.ByCondition[size_t(NodeCondition::Hangs)]);
    EXPECT_EQ(explorer.Edges() + 1 + explorer.Deadlocks(), tree.Nodes);
    const std::vector<int16_t> largest = build.LargestCounts();
    for (int k = 1; k <= net->PlaceCount; ++k) EXPECT_EQ(explorer.Largest()[size_t(k)], largest[size_t(k)]);
    if (explorer.Deadlocks() > 0) {
      const PlaceMarking m = Replay(*net, explorer.PathTo(explorer.FirstDeadlock()));
      for (int t = 1; t <= net->TransitionCount; ++t) {
        PlaceMarking copy = m;
        EXPECT_EQ(net->Fire(copy, t), 0);
      }
    }
  }
  EXPECT_GT(bounded, 500);
  EXPECT_GT(unbounded, 50);
}

TEST(Explorer, KeepsAnEdgeForEveryEnabledTransitionInTransitionOrder) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(3));
  ASSERT_NE(net, nullptr);
  ExplorerOptions options;
  options.KeepEdges = true;
  StateSpaceExplorer explorer(*net, options);
  ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  EXPECT_EQ(explorer.Markings(), 27u);
  EXPECT_EQ(explorer.EdgeStart(uint32_t(explorer.Markings())), explorer.Edges());
  for (uint32_t id = 0; id < explorer.Markings(); ++id) {
    uint64_t e = explorer.EdgeStart(id);
    for (int t = 1; t <= net->TransitionCount; ++t) {
      std::vector<int16_t> m(explorer.Marking(id), explorer.Marking(id) + net->PlaceCount + 1);
      if (!explorer.Compiled().Fire(m.data(), t)) continue;
      ASSERT_LT(e, explorer.EdgeStart(id + 1));
      const int16_t* target = explorer.Marking(explorer.EdgeTarget(e++));
      EXPECT_TRUE(std::equal(m.begin() + 1, m.end(), target + 1));
    }
    EXPECT_EQ(e, explorer.EdgeStart(id + 1));
  }
}

TEST(Explorer, StopsAtTheMemoryLimitAndWhenAsked) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(10));
  ASSERT_NE(net, nullptr);
  ExplorerOptions limited;
  limited.KeepEdges = true;
  limited.MemoryLimit = 4 << 20;
  StateSpaceExplorer small(*net, limited);
  EXPECT_EQ(small.Explore(), ExplorationEnd::MemoryLimit);
  EXPECT_LT(small.Markings(), 59049u);

  ExplorerOptions asked;
  uint64_t calls = 0;
  asked.Progress = [&](const ExplorerProgress& progress) {
    EXPECT_GE(progress.Markings, progress.Expanded);
    return ++calls < 2;
  };
  StateSpaceExplorer stopped(*net, asked);
  EXPECT_EQ(stopped.Explore(), ExplorationEnd::Stopped);
  EXPECT_EQ(calls, 2u);

  ExplorerOptions visited;
  visited.Visit = [](const int16_t*, uint32_t id) { return id < 99; };
  StateSpaceExplorer visiting(*net, visited);
  EXPECT_EQ(visiting.Explore(), ExplorationEnd::Stopped);
  EXPECT_EQ(visiting.Markings(), 100u);
}

}  // namespace
