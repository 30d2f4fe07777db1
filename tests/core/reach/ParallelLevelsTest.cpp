// Levels made on several threads give what one thread gives: the same work files byte for
// byte, the same counts, and the same markings in the same order, on nets whose levels are
// wide enough to be shared out in many chunks and on random nets full of ω.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

struct Built {
  BuildSummary Summary;
  std::vector<std::vector<int16_t>> Markings;
  std::vector<uint8_t> Graph, Links;
};

Built Build(NetStructure& net, int threads, const std::string& files = "", size_t parentsPerTask = 0) {
  ReachBuildOptions options;
  if (!files.empty()) options = {BuildMode::Entire, 0, files + ".grp", files + ".lph", false};
  options.Threads = threads;
  options.ParentsPerTask = parentsPerTask;
  ReachBuild build(net, options);
  Built built{build.Run(), build.Markings(), {}, {}};
  if (!files.empty()) {
    built.Graph = ReadBytes(options.GraphFile);
    built.Links = ReadBytes(options.LinkFile);
  }
  return built;
}

void ExpectSame(const Built& one, const Built& many, int threads) {
  EXPECT_EQ(many.Summary.Stop, one.Summary.Stop) << threads << " threads";
  EXPECT_EQ(many.Summary.Levels, one.Summary.Levels) << threads << " threads";
  EXPECT_EQ(many.Summary.Nodes, one.Summary.Nodes) << threads << " threads";
  EXPECT_EQ(many.Summary.ByCondition, one.Summary.ByCondition) << threads << " threads";
  EXPECT_EQ(many.Markings, one.Markings) << threads << " threads";
  EXPECT_TRUE(many.Graph == one.Graph) << threads << " threads: the GraphFiles differ";
  EXPECT_TRUE(many.Links == one.Links) << threads << " threads: the LinkFiles differ";
}

struct WideNet {
  const char* Name;
  std::string Text;
  uint64_t Markings;
  bool Files;  // small enough for work files in a test
};

void PrintTo(const WideNet& net, std::ostream* out) { *out << net.Name; }

class ParallelLevels : public testing::TestWithParam<WideNet> {};

TEST_P(ParallelLevels, EveryNumberOfThreadsBuildsTheGraphOfOne) {
  auto net = ParseNetText(GetParam().Text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  TempDir dir;
  const auto files = [&](int threads) {
    return GetParam().Files ? dir.File("t" + std::to_string(threads)) : std::string();
  };
  const Built one = Build(*net, 1, files(1));
  ASSERT_TRUE(one.Summary.Complete);
  EXPECT_EQ(one.Summary.DistinctMarkings, GetParam().Markings);
  for (const int threads : {2, 3, 8}) ExpectSame(one, Build(*net, threads, files(threads)), threads);
  // Chunks of 16 parents: every level of more is classified a chunk at a time beside the
  // expansion of the next.
  ExpectSame(one, Build(*net, 3, files(3), 1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Nets, ParallelLevels,
    testing::Values(
        // Levels of up to 48,620 parents: many chunks of every size of thread pool.
        WideNet{"Toggles18", TogglesNetText(18), uint64_t(1) << 18, false},
        WideNet{"Philosophers9", PhilosophersNetText(9), 19683, false},
        // Levels of some hundred parents, with their work files.
        WideNet{"Toggles9", TogglesNetText(9), 512, true},
        WideNet{"Philosophers5", PhilosophersNetText(5), 243, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Random nets that grow places to ω (UNBOUND nodes, markings met again after an ancestor), each
// built to a few thousand nodes with its work files.
TEST(ParallelLevels, RandomNetsWithOmegaBuildTheSameFilesOnEveryNumberOfThreads) {
  std::mt19937 random(1512);
  TempDir dir;
  int withOmega = 0;
  for (int round = 0; withOmega < 30 && round < 20000; ++round) {
    auto net = RandomNet(random);
    ReachBuildOptions options{BuildMode::Entire, 0, dir.File("one.grp"), dir.File("one.lph"), false};
    options.Threads = 1;
    options.NodeLimit = 4000;
    ReachBuild first(*net, options);
    const BuildSummary summary = first.Run();
    if (summary.ByCondition[size_t(NodeCondition::Unbound)] == 0 || summary.Nodes < 100) continue;
    ++withOmega;
    const std::vector<uint8_t> graph = ReadBytes(options.GraphFile), links = ReadBytes(options.LinkFile);
    // Also in chunks of a few parents, so that levels are made in many: chunks whose
    // children widen the packed layout, or hold ω, while the one before is classified.
    for (const size_t parentsPerTask : {0, 1}) {
      for (const int threads : {2, 3, 8}) {
        options.Threads = threads;
        options.ParentsPerTask = parentsPerTask;
        const BuildSummary again = ReachBuild(*net, options).Run();
        const std::string what = std::to_string(threads) + " threads, " + std::to_string(parentsPerTask) +
                                 " parents a task\n" + FormatNetText(*net);
        ASSERT_EQ(again.Nodes, summary.Nodes) << what;
        ASSERT_TRUE(ReadBytes(options.GraphFile) == graph) << what;
        ASSERT_TRUE(ReadBytes(options.LinkFile) == links) << what;
      }
    }
  }
  EXPECT_EQ(withOmega, 30);
}

// Without work files, a net whose semiflows weigh every place has its nodes counted, not
// walked one by one: the counts are those of the build that writes every node, dead markings
// and builds stopped by the node limit included, on every number of threads and in levels
// of many chunks.
TEST(ParallelLevels, CountedLevelsGiveTheCountsOfTheWrittenWalk) {
  std::mt19937 random(2212);
  TempDir dir;
  int counted = 0, hanging = 0, stopped = 0;
  for (int round = 0; round < 400; ++round) {
    auto net = RandomConservativeNet(random);
    if (!PlaceSemiflows(NetMatrix(*net)).CoversAll()) continue;
    ++counted;
    ReachBuildOptions written{BuildMode::Entire, 0, dir.File("w.grp"), dir.File("w.lph"), false};
    written.NodeLimit = 200;
    const BuildSummary walk = ReachBuild(*net, written).Run();
    hanging += walk.ByCondition[size_t(NodeCondition::Hangs)] > 0 ? 1 : 0;
    stopped += walk.Stop == BuildStop::NodeLimit ? 1 : 0;
    for (const int threads : {1, 2, 3, 8}) {
      ReachBuildOptions options;
      options.NodeLimit = written.NodeLimit;
      options.Threads = threads;
      options.ParentsPerTask = threads == 1 ? 0 : 1;
      const BuildSummary count = ReachBuild(*net, options).Run();
      const std::string what = std::to_string(threads) + " threads\n" + FormatNetText(*net);
      ASSERT_EQ(count.Stop, walk.Stop) << what;
      ASSERT_EQ(count.Levels, walk.Levels) << what;
      ASSERT_EQ(count.Nodes, walk.Nodes) << what;
      ASSERT_EQ(count.ByCondition, walk.ByCondition) << what;
      ASSERT_EQ(count.DistinctMarkings, walk.DistinctMarkings) << what;
    }
  }
  // The cases the test is for are among them.
  EXPECT_GT(counted, 200);
  EXPECT_GT(hanging, 20);
  EXPECT_GT(stopped, 5);
}

}  // namespace

}  // namespace zandorim
