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
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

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

// Every figure of every rank on each layout against the single process's; whether the net's
// tree levels are compared (a net the semiflows do not bound may hold ω in its tree).
void ExpectFiguresOfOneProcess(const NetStructure& net, const StateSpaceExplorer& single, int treeLevels) {
  std::vector<int> firstPath;
  for (const Layout& layout : kLayouts) {
    const std::vector<ShardedFigures> all = Explore(net, layout.ranks, {layout.threads, 0, true, layout.roundBytes});
    uint64_t own = 0;
    for (const ShardedFigures& f : all) {
      own += f.OwnMarkings;
      ASSERT_EQ(f.End, ShardedEnd::Complete) << f.Problem;
      EXPECT_EQ(f.Markings, single.Markings()) << FormatNetText(net);
      EXPECT_EQ(f.Edges, single.Edges());
      EXPECT_EQ(f.Deadlocks, single.Deadlocks());
      if (treeLevels != 0) {
        EXPECT_EQ(ReachTreeLevels(f), treeLevels);
      }
      EXPECT_EQ(f.LargestSum, single.LargestSum());
      EXPECT_EQ(f.NearTokenCap, single.NearTokenCap());
      for (int k = 1; k <= net.PlaceCount; ++k) EXPECT_EQ(f.Largest[size_t(k)], single.Largest()[size_t(k)]);
      EXPECT_EQ(f.DeadlockPath, all[0].DeadlockPath);
    }
    EXPECT_EQ(own, single.Markings());  // each marking is held by one rank only
    if (single.Deadlocks() == 0) continue;
    // A shortest path to a dead marking, whichever the ranks pick, the same on any layout.
    const std::vector<int>& path = all[0].DeadlockPath;
    EXPECT_EQ(path.size(), single.PathTo(single.FirstDeadlock()).size());
    const PlaceMarking m = Replay(net, path);
    for (int k = 1; k <= net.PlaceCount; ++k) EXPECT_EQ(m[size_t(k)], all[0].DeadlockMarking[size_t(k)]);
    for (int t = 1; t <= net.TransitionCount; ++t) {
      PlaceMarking copy = m;
      EXPECT_EQ(net.Fire(copy, t), 0);
    }
    if (firstPath.empty()) firstPath = path;
    EXPECT_EQ(path, firstPath);
  }
}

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
    ExpectFiguresOfOneProcess(*net, single, tree.Levels);
    withDeadlocks += single.Deadlocks() > 0;
  }
  EXPECT_GE(explored, 50);
  EXPECT_GT(withDeadlocks, 5);
}

// Nets whose places the semiflows do not all weigh: their successors travel as counts, and
// each rank's store widens on its own.
TEST(ShardedExplorer, FiguresAreThoseOfOneProcessOnNetsTheSemiflowsDoNotBound) {
  std::mt19937 random(3202);
  int explored = 0, withDeadlocks = 0;
  for (int round = 0; round < 600 && explored < 40; ++round) {
    const std::unique_ptr<NetStructure> net = RandomNet(random);
    if (!ShardedExplorer::Refusal(*net).empty() || PlaceSemiflows(NetMatrix(*net)).CoversAll()) continue;
    StateSpaceExplorer single(*net, {});
    if (single.Explore() != ExplorationEnd::Complete || single.Markings() > 5000) continue;
    ++explored;
    ExpectFiguresOfOneProcess(*net, single, 0);
    withDeadlocks += single.Deadlocks() > 0;
  }
  EXPECT_GE(explored, 30);
  EXPECT_GT(withDeadlocks, 3);
}

// Counts that pass one byte on the way: p2 gains 100 tokens for each of p1's four and loses
// them 50 at a time, so no semiflow weighs it; on some rank the counts start travelling in two
// bytes while others still send theirs in one.
TEST(ShardedExplorer, CountsPastOneByteTravelInTwo) {
  std::string gain, loss;
  for (int i = 0; i < 100; ++i) gain += "p2 ";
  for (int i = 0; i < 50; ++i) loss += "p2 ";
  const std::string text = "NET 2 2 4 10 p1 | " + gain + "| " + loss + "| |";
  const std::unique_ptr<NetStructure> net = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  ASSERT_FALSE(PlaceSemiflows(NetMatrix(*net)).CoversAll());
  StateSpaceExplorer single(*net, {});
  ASSERT_EQ(single.Explore(), ExplorationEnd::Complete);
  ASSERT_EQ(single.Largest()[2], 410);
  ExpectFiguresOfOneProcess(*net, single, 0);
}

// An unbounded net runs until a count comes near the cap on a place: every rank stops there.
TEST(ShardedExplorer, ACountNearTheCapStopsEveryRank) {
  const std::unique_ptr<NetStructure> net = ParseNetText("NET 2 1 1 32000 p1 | p1 p2 |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  for (const ShardedFigures& f : Explore(*net, 2, {1, 0, false, size_t(8) << 20})) EXPECT_EQ(f.End, ShardedEnd::TokenCap);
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
  bool refused;      // by the exploration
  bool treeRefused;  // for the figures of the reachability tree
};
const RefusalCase kRefusalCases[] = {
    {"Conservative", "NET 2 2 1 0 p1 | p2 | p2 | p1 |", false, false},
    {"Growing", "NET 2 1 1 0 p1 | p1 p2 |", false, true},  // p2 grows: no semiflow weighs it
    {"Shrinking", "NET 2 1 1 3 p1 p2 | p1 |", false, false},  // the structure bounds p2, no semiflow
    {"Omega", "NET 2 2 -1 0 p1 | p2 | p2 | p1 |", true, true},  // ω in the initial marking
};
class ShardedRefusal : public testing::TestWithParam<RefusalCase> {};
TEST_P(ShardedRefusal, TakesNetsWithoutOmegaAndTreesOfNetsTheStructureBounds) {
  const std::unique_ptr<NetStructure> net = ParseNetText(GetParam().net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(!ShardedExplorer::Refusal(*net).empty(), GetParam().refused);
  const bool treeRefused = !ShardedExplorer::Refusal(*net).empty() || !ShardedExplorer::TreeRefusal(*net).empty();
  EXPECT_EQ(treeRefused, GetParam().treeRefused);
}
INSTANTIATE_TEST_SUITE_P(Nets, ShardedRefusal, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
