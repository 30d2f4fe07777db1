// The distributed exploration over MPI, on every rank of the run, against the single-process
// explorer: the shared contest models and random nets.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "MpiExchange.h"
#include "PnmlReader.h"
#include "analysis/ShardedExplorer.h"
#include "analysis/StateSpaceExplorer.h"
#include "net/NetFile.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

PlaceMarking Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return m;
}

// Explores the net on every rank, with a round small enough that a level takes several, and
// checks every figure against the single process's.
void ExpectSameFigures(const NetStructure& net, const std::string& name) {
  MpiExchange exchange(MPI_COMM_WORLD, 60);
  ShardedExplorer sharded(net, exchange, {2, 0, true, 4096});
  const ShardedFigures f = sharded.Run();
  ASSERT_EQ(f.End, ShardedEnd::Complete) << name << ": " << f.Problem;
  StateSpaceExplorer single(net, {});
  ASSERT_EQ(single.Explore(), ExplorationEnd::Complete) << name;
  EXPECT_EQ(f.Markings, single.Markings()) << name;
  EXPECT_EQ(f.Edges, single.Edges()) << name;
  EXPECT_EQ(f.Deadlocks, single.Deadlocks()) << name;
  EXPECT_EQ(f.LargestSum, single.LargestSum()) << name;
  for (int k = 1; k <= net.PlaceCount; ++k) EXPECT_EQ(f.Largest[size_t(k)], single.Largest()[size_t(k)]) << name;
  uint64_t own[1] = {f.OwnMarkings};
  ASSERT_TRUE(exchange.Sum(own));
  EXPECT_EQ(own[0], single.Markings()) << name;  // each marking on one rank only
  if (single.Deadlocks() == 0) return;
  // The path assembled across the ranks is a shortest one to a dead marking.
  EXPECT_EQ(f.DeadlockPath.size(), single.PathTo(single.FirstDeadlock()).size()) << name;
  PlaceMarking m = Replay(net, f.DeadlockPath);
  for (int t = 1; t <= net.TransitionCount; ++t) {
    PlaceMarking copy = m;
    EXPECT_EQ(net.Fire(copy, t), 0) << name;
  }
}

// Whether one process explores the net completely (no sign of unboundedness) and soon.
bool Bounded(const NetStructure& net) {
  StateSpaceExplorer single(net, {});
  return single.Explore() == ExplorationEnd::Complete && single.Markings() <= 5000;
}

TEST(ClusterExplorer, CountsTheSharedContestModelsAsOneProcessDoes) {
  const char* models[] = {"ERK-PT-000001",         "ResAllocation-PT-R003C003", "TokenRing-PT-005",
                          "CircularTrains-PT-012", "Philosophers-PT-000005",    "SharedMemory-PT-000005",
                          "FMS-PT-00002",          "Peterson-PT-2",             "Philosophers-PT-000010"};
  int explored = 0;
  for (const char* model : models) {
    const Result<PnmlImport> net = ReadPnmlFile(std::string(ZANDORIM_TEST_DATA "/models/mcc/") + model + ".pnml");
    ASSERT_TRUE(net) << model;
    if (!ShardedExplorer::Refusal(*net->Net).empty()) continue;
    ExpectSameFigures(*net->Net, model);
    ++explored;
  }
  EXPECT_GE(explored, 7);
}

TEST(ClusterExplorer, CountsRandomNetsAsOneProcessDoes) {
  std::mt19937 random(3232);  // the same nets on every rank
  int explored = 0;
  for (int round = 0; round < 200 && explored < 40; ++round) {
    const std::unique_ptr<NetStructure> net = RandomConservativeNet(random);
    if (!ShardedExplorer::Refusal(*net).empty() || !Bounded(*net)) continue;
    ExpectSameFigures(*net, FormatNetText(*net));
    ++explored;
  }
  EXPECT_EQ(explored, 40);
}

// Nets the semiflows do not bound: their counts travel, and each rank's store widens alone.
TEST(ClusterExplorer, CountsRandomNetsTheSemiflowsDoNotBoundAsOneProcessDoes) {
  std::mt19937 random(3233);
  int explored = 0;
  for (int round = 0; round < 400 && explored < 20; ++round) {
    const std::unique_ptr<NetStructure> net = RandomNet(random);
    if (!ShardedExplorer::Refusal(*net).empty() || PlaceSemiflows(NetMatrix(*net)).CoversAll() || !Bounded(*net))
      continue;
    ExpectSameFigures(*net, FormatNetText(*net));
    ++explored;
  }
  EXPECT_EQ(explored, 20);
}

}  // namespace

}  // namespace zandorim
