// The distributed exploration, its ranks as threads, against the single-process explorer and
// the reachability tree.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "ThreadShardExchange.h"
#include "analysis/ShardedExplorer.h"
#include "analysis/StateSpaceExplorer.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

// Every rank's figures; they must agree but for the rank's own.
std::vector<ShardedFigures> Explore(const NetStructure& net, int ranks, ShardedOptions options) {
  std::vector<ShardedFigures> figures(static_cast<size_t>(ranks));
  RunRanks(ranks, [&](ShardExchange& exchange) {
    ShardedExplorer explorer(net, exchange, options);
    figures[size_t(exchange.Rank())] = explorer.Run();
  });
  return figures;
}

PlaceMarking Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return m;
}

struct Layout {
  int ranks, threads;
  size_t roundBytes;  // small: a level takes many rounds, of one parent each at the least
};
constexpr Layout kLayouts[] = {{1, 1, size_t(8) << 20}, {2, 1, 1}, {3, 2, 256}, {4, 1, size_t(8) << 20}};

TEST(ShardedExplorer, FiguresAreThoseOfOneProcessOnRandomNets) {
  std::mt19937 random(32);
  int explored = 0, withDeadlocks = 0;
  for (int round = 0; round < 300 && explored < 60; ++round) {
    const std::unique_ptr<NetStructure> net = RandomConservativeNet(random);
    if (!ShardedExplorer::Refusal(*net).empty()) continue;
    StateSpaceExplorer single(*net, {});
    if (single.Explore() != ExplorationEnd::Complete || single.Markings() > 20000) continue;
    ReachBuild build(*net, {});
    const BuildSummary tree = build.Run();
    ++explored;
    std::vector<int> firstPath;
    for (const Layout& layout : kLayouts) {
      const std::vector<ShardedFigures> all =
          Explore(*net, layout.ranks, {layout.threads, 0, true, layout.roundBytes});
      uint64_t own = 0;
      for (const ShardedFigures& f : all) {
        own += f.OwnMarkings;
        ASSERT_EQ(f.End, ShardedEnd::Complete) << f.Problem;
        EXPECT_EQ(f.Markings, single.Markings()) << FormatNetText(*net);
        EXPECT_EQ(f.Edges, single.Edges());
        EXPECT_EQ(f.Deadlocks, single.Deadlocks());
        EXPECT_EQ(ReachTreeLevels(f), tree.Levels);
        EXPECT_EQ(f.LargestSum, single.LargestSum());
        EXPECT_EQ(f.NearTokenCap, single.NearTokenCap());
        for (int k = 1; k <= net->PlaceCount; ++k) EXPECT_EQ(f.Largest[size_t(k)], single.Largest()[size_t(k)]);
        EXPECT_EQ(f.DeadlockPath, all[0].DeadlockPath);
      }
      EXPECT_EQ(own, single.Markings());  // each marking is held by one rank only
      if (single.Deadlocks() == 0) continue;
      // A shortest path to a dead marking, whichever the ranks pick, the same on any layout.
      const std::vector<int>& path = all[0].DeadlockPath;
      EXPECT_EQ(path.size(), single.PathTo(single.FirstDeadlock()).size());
      const PlaceMarking m = Replay(*net, path);
      for (int k = 1; k <= net->PlaceCount; ++k) EXPECT_EQ(m[size_t(k)], all[0].DeadlockMarking[size_t(k)]);
      for (int t = 1; t <= net->TransitionCount; ++t) {
        PlaceMarking copy = m;
        EXPECT_EQ(net->Fire(copy, t), 0);
      }
      if (firstPath.empty()) firstPath = path;
      EXPECT_EQ(path, firstPath);
    }
    withDeadlocks += single.Deadlocks() > 0;
  }
  EXPECT_GE(explored, 50);
  EXPECT_GT(withDeadlocks, 5);
}

TEST(ShardedExplorer, OneRankOverItsMemoryStopsEveryRank) {
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(5)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  // Every store takes more than a byte at once: rank 0 is named, the least that passed it.
  for (const ShardedFigures& f : Explore(*net, 3, {1, 1, false, size_t(8) << 20})) {
    EXPECT_EQ(f.End, ShardedEnd::MemoryLimit);
    EXPECT_EQ(f.FailedRank, 0);
  }
}

struct RefusalCase {
  const char* name;
  const char* net;
  bool refused;
};
const RefusalCase kRefusalCases[] = {
    {"Conservative", "NET 2 2 1 0 p1 | p2 | p2 | p1 |", false},
    {"Growing", "NET 2 1 1 0 p1 | p1 p2 |", true},  // p2 grows: no semiflow weighs it
    {"Omega", "NET 2 2 -1 0 p1 | p2 | p2 | p1 |", true},  // ω in the initial marking
};
class ShardedRefusal : public testing::TestWithParam<RefusalCase> {};
TEST_P(ShardedRefusal, TakesOnlyNetsTheSemiflowsBound) {
  const std::unique_ptr<NetStructure> net = ParseNetText(GetParam().net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(!ShardedExplorer::Refusal(*net).empty(), GetParam().refused);
}
INSTANTIATE_TEST_SUITE_P(Nets, ShardedRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
