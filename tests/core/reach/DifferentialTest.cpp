// ReachBuild against the plain walk of ReachOracle: the same GraphFile and LinkFile, byte for
// byte, on thousands of random nets in every mode, resumed builds included, each net built
// with another number of threads.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>

#include "GeneratedNets.h"
#include "ReachOracle.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace {

struct WorkFiles {
  std::vector<uint8_t> Graph, Links;
};

class Builds {
 public:
  // Files of their own for every build (emptying a file again costs more than a new one).
  ReachBuildOptions Options(const std::string& name, BuildMode mode, int target = 0) {
    const std::string base = dir_.File(name + std::to_string(++serial_));
    ReachBuildOptions options{mode, target, base + ".grp", base + ".lph", false};
    options.Threads = threads_;
    return options;
  }
  // The threads of the builds to come: 1, 2, 3 and 8 in turn.
  void NextThreads() { threads_ = ThreadCounts[++turn_ % std::size(ThreadCounts)]; }
  // Continue on the files of an earlier build.
  static ReachBuildOptions Continued(ReachBuildOptions earlier, BuildMode mode, int target = 0) {
    earlier.Mode = mode;
    earlier.Target = target;
    earlier.Resume = true;
    return earlier;
  }
  static WorkFiles Read(const ReachBuildOptions& o) { return {ReadBytes(o.GraphFile), ReadBytes(o.LinkFile)}; }

  WorkFiles Fast(NetStructure& net, const ReachBuildOptions& o, const LevelCallback& after = {}) const {
    const BuildSummary summary = ReachBuild(net, o).Run(after);
    EXPECT_TRUE(MadeAGraph(summary.Stop));
    return Read(o);
  }
  WorkFiles Oracle(NetStructure& net, const ReachBuildOptions& o, const LevelCallback& after = {}) const {
    OracleBuild(net, o, after);
    return Read(o);
  }

 private:
  static constexpr int ThreadCounts[] = {1, 2, 3, 8};
  TempDir dir_;
  int serial_ = 0;
  size_t turn_ = 0;
  int threads_ = 1;
};

// Nets whose whole tree is small enough for the oracle, with the size of their tree.
struct SmallNet {
  std::unique_ptr<NetStructure> Net;
  BuildSummary Whole;
};

SmallNet NextSmallNet(std::mt19937& random) {
  for (;;) {
    SmallNet small{RandomNet(random), {}};
    small.Whole = ReachBuild(*small.Net, {}).Run([](int level) { return level < 60; });
    if (small.Whole.Complete && small.Whole.Nodes <= 250) return small;
  }
}

void ExpectSame(const WorkFiles& fast, const WorkFiles& oracle, const NetStructure& net, const char* what) {
  ASSERT_EQ(fast.Graph, oracle.Graph) << what << "\n" << FormatNetText(net);
  ASSERT_EQ(fast.Links, oracle.Links) << what << "\n" << FormatNetText(net);
}

TEST(ReachDifferential, EveryModeWritesTheFilesOfThePlainWalk) {
  std::mt19937 random(20261222);
  const auto below = [&](int n) { return static_cast<int>(random() % unsigned(std::max(n, 1))); };
  Builds builds;
  for (int round = 0; round < 1200; ++round) {
    builds.NextThreads();
    SmallNet small = NextSmallNet(random);
    NetStructure& net = *small.Net;
    const int levels = small.Whole.Levels;

    const ReachBuildOptions entire = builds.Options("entire", BuildMode::Entire);
    const WorkFiles whole = builds.Oracle(net, entire);
    ExpectSame(builds.Fast(net, entire), whole, net, "Entire");

    const ReachBuildOptions toLevel = builds.Options("to", BuildMode::ToLevel, 1 + below(levels + 1));
    ExpectSame(builds.Fast(net, toLevel), builds.Oracle(net, toLevel), net, "To level");

    const int stopAt = 1 + below(levels);
    const auto stepper = [stopAt](int level) { return level < stopAt; };
    const ReachBuildOptions steps = builds.Options("step", BuildMode::StepByStep);
    ExpectSame(builds.Fast(net, steps, stepper), builds.Oracle(net, steps, stepper), net, "Step by step");

    // Continue after a To level build, in another mode.
    const int first = 1 + below(levels);
    const BuildMode then = below(2) == 0 ? BuildMode::Entire : BuildMode::ToLevel;
    const int target = below(levels + 2);
    const ReachBuildOptions fastStart = builds.Options("fast", BuildMode::ToLevel, first);
    const ReachBuildOptions oracleStart = builds.Options("oracle", BuildMode::ToLevel, first);
    builds.Fast(net, fastStart);
    builds.Oracle(net, oracleStart);
    const WorkFiles resumed = builds.Fast(net, Builds::Continued(fastStart, then, std::max(target, 1)));
    ExpectSame(resumed, builds.Oracle(net, Builds::Continued(oracleStart, then, std::max(target, 1))), net,
               "Continue");
    if (then == BuildMode::Entire) {
      ASSERT_EQ(resumed.Graph, whole.Graph) << FormatNetText(net);
    }
  }
}

TEST(ReachDifferential, ContinueAfterAnInterruptedWriteEndsWithTheBytesOfAnUninterruptedBuild) {
  std::mt19937 random(7);
  Builds builds;
  for (int round = 0; round < 400; ++round) {
    builds.NextThreads();
    SmallNet small = NextSmallNet(random);
    NetStructure& net = *small.Net;
    const ReachBuildOptions entire = builds.Options("whole", BuildMode::Entire);
    const std::vector<uint8_t> whole = builds.Fast(net, entire).Graph;

    const ReachBuildOptions cut = Builds::Continued(builds.Options("cut", BuildMode::Entire), BuildMode::Entire);
    const size_t keep = random() % (whole.size() + 1);
    std::filesystem::copy_file(entire.GraphFile, cut.GraphFile, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(cut.GraphFile, keep);
    const BuildSummary summary = ReachBuild(net, cut).Run();
    ASSERT_TRUE(MadeAGraph(summary.Stop));
    ASSERT_EQ(ReadBytes(cut.GraphFile), whole) << "cut after " << keep << " bytes\n" << FormatNetText(net);
    EXPECT_EQ(summary.Nodes, small.Whole.Nodes);
  }
}

}  // namespace
