// ReachBuild against the plain walk of ReachOracle: the same GraphFile and LinkFile, byte for
// byte, on thousands of random nets in every mode, resumed builds included, on 1, 2, 3 and 8
// threads; among them nets whose P-semiflows weigh every place, which the build takes without
// comparing nodes with their ancestors, and files no build wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "GeneratedNets.h"
#include "ReachOracle.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

// The numbers of threads the builds run on; on 2 and 8 in tasks of one parent.
constexpr int kThreadCounts[] = {1, 2, 3, 8};

struct WorkFiles {
  std::vector<uint8_t> Graph, Links;
};

class Builds {
 public:
  explicit Builds(int threads = 1) : threads_(threads) {}
  // Files of their own for every build (emptying a file again costs more than a new one).
  ReachBuildOptions Options(const std::string& name, BuildMode mode, int target = 0) {
    const std::string base = dir_.File(name + std::to_string(++serial_));
    ReachBuildOptions options{mode, target, base + ".grp", base + ".lph", false};
    options.Threads = threads_;
    // Tasks of one parent on 2 and 8 threads: levels of more than 16 parents are made in
    // chunks, one classified while the next is expanded.
    options.ParentsPerTask = threads_ == 2 || threads_ == 8 ? 1 : 0;
    return options;
  }
  // The threads of the builds to come: 1, 2, 3 and 8 in turn.
  void NextThreads() { threads_ = kThreadCounts[++turn_ % std::size(kThreadCounts)]; }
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

using NetMaker = std::unique_ptr<NetStructure> (*)(std::mt19937&);

SmallNet NextSmallNet(std::mt19937& random, NetMaker make = RandomNet) {
  for (;;) {
    SmallNet small{make(random), {}};
    small.Whole = ReachBuild(*small.Net, {}).Run([](int level) { return level < 60; });
    if (small.Whole.Complete && small.Whole.Nodes <= 250) return small;
  }
}

void ExpectSame(const WorkFiles& fast, const WorkFiles& oracle, const NetStructure& net, const char* what) {
  ASSERT_EQ(fast.Graph, oracle.Graph) << what << "\n" << FormatNetText(net);
  ASSERT_EQ(fast.Links, oracle.Links) << what << "\n" << FormatNetText(net);
}

// Every mode on the net: Entire, To level, Step by step, and Continue after To level.
void ExpectEveryModeAsThePlainWalk(Builds& builds, SmallNet& small, std::mt19937& random) {
  const auto below = [&](int n) { return static_cast<int>(random() % unsigned(std::max(n, 1))); };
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

bool WeighsEveryPlace(const NetStructure& net) { return PlaceSemiflows(NetMatrix(net)).CoversAll(); }

// The random nets of each walk are shared out among the numbers of threads: a case for each,
// on nets of its own, so that every case is short.
class ReachDifferentialOnThreads : public testing::TestWithParam<int> {
 protected:
  static int Rounds(int nets) { return nets / static_cast<int>(std::size(kThreadCounts)); }
};

TEST_P(ReachDifferentialOnThreads, EveryModeWritesTheFilesOfThePlainWalk) {
  std::mt19937 random(20261222 + unsigned(GetParam()));
  Builds builds(GetParam());
  for (int round = 0; round < Rounds(1200); ++round) {
    SmallNet small = NextSmallNet(random);
    ExpectEveryModeAsThePlainWalk(builds, small, random);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST_P(ReachDifferentialOnThreads, NetsWhoseSemiflowsWeighEveryPlaceToo) {
  std::mt19937 random(1522 + unsigned(GetParam()));
  Builds builds(GetParam());
  int weighed = 0;
  for (int round = 0; round < Rounds(600); ++round) {
    SmallNet small = NextSmallNet(random, RandomConservativeNet);
    weighed += WeighsEveryPlace(*small.Net) ? 1 : 0;
    ExpectEveryModeAsThePlainWalk(builds, small, random);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(weighed, Rounds(600) * 2 / 3);  // most of them: the case is the one this test is for
}

INSTANTIATE_TEST_SUITE_P(Threads, ReachDifferentialOnThreads, testing::ValuesIn(kThreadCounts),
                         [](const auto& info) { return std::to_string(info.param) + (info.param == 1 ? "Thread" : "Threads"); });

// Two parents of one task whose children have the same marking, the first covering its own
// parent (UNBOUND), the second covering nothing (ANCESTOR): the index must not take the second
// for the first. Sixteen leaves beside them make level 2 wide enough for tasks of two parents.
TEST(ReachDifferential, EqualChildrenOfATaskOneCoveringItsParent) {
  // p1 a, p2 b, p3 c, p4 d, p5..p20 leaves: a -> c, a -> b, a -> leaf k, c -> c d, b -> c d.
  std::string text = "NET 20 20 1";
  for (int k = 2; k <= 20; ++k) text += " 0";
  text += " p1 | p3 | p1 | p2 |";
  for (int k = 5; k <= 20; ++k) text += " p1 | p" + std::to_string(k) + " |";
  text += " p3 | p3 p4 | p2 | p3 p4 |";
  auto net = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  Builds builds;
  for (const int threads : {1, 2, 8}) {
    ReachBuildOptions ours = builds.Options("ours", BuildMode::ToLevel, 6);
    ours.Threads = threads;
    ours.ParentsPerTask = 0;
    const ReachBuildOptions oracle = builds.Options("oracle", BuildMode::ToLevel, 6);
    const WorkFiles fast = builds.Fast(*net, ours), plain = builds.Oracle(*net, oracle);
    EXPECT_EQ(fast.Graph, plain.Graph) << threads << " threads";
    EXPECT_EQ(fast.Links, plain.Links) << threads << " threads";
  }
}

// Continue on files whose last level holds what no build of the net writes: a token more or
// less somewhere, or an EXIST node made ANCESTOR (or the other way round).
TEST(ReachDifferential, ContinueOnAFileNoBuildWroteFollowsThePlainWalk) {
  std::mt19937 random(404);
  const auto below = [&](int n) { return static_cast<int>(random() % unsigned(std::max(n, 1))); };
  Builds builds;
  for (int round = 0; round < 300; ++round) {
    builds.NextThreads();
    SmallNet small = NextSmallNet(random, RandomConservativeNet);
    NetStructure& net = *small.Net;
    if (small.Whole.Levels < 3) continue;
    const ReachBuildOptions start = builds.Options("start", BuildMode::ToLevel, 1 + below(small.Whole.Levels - 2));
    builds.Fast(net, start);
    std::vector<uint8_t> bytes = ReadBytes(start.GraphFile);
    const size_t records = bytes.size() / NodeRecordSize;
    const int16_t lastLevel = GraphRecord(bytes.data() + (records - 1) * NodeRecordSize).Level();
    size_t first = records - 1;
    while (first > 0 && GraphRecord(bytes.data() + (first - 1) * NodeRecordSize).Level() == lastLevel) --first;
    const size_t at = (first + size_t(below(int(records - first)))) * NodeRecordSize;
    const GraphRecord record(bytes.data() + at);
    const auto SetWord = [&](size_t offset, int16_t value) {
      bytes[at + offset] = uint8_t(value & 0xFF);
      bytes[at + offset + 1] = uint8_t((value >> 8) & 0xFF);
    };
    const auto condition = static_cast<NodeCondition>(record.Condition());
    if (below(2) == 0 && (condition == NodeCondition::Exist || condition == NodeCondition::Ancestor)) {
      SetWord(GraphRecord::ConditionOffset,
              int16_t(condition == NodeCondition::Exist ? NodeCondition::Ancestor : NodeCondition::Exist));
    } else {
      const int place = 1 + below(net.PlaceCount);
      const int16_t tokens = record.Slot(place);
      SetWord(GraphRecord::MarkingOffset + 2 * size_t(place),
              int16_t(tokens > 0 && below(2) == 0 ? tokens - 1 : tokens + 1));
    }
    const ReachBuildOptions fast = Builds::Continued(builds.Options("fast", BuildMode::Entire), BuildMode::Entire);
    const ReachBuildOptions oracle =
        Builds::Continued(builds.Options("oracle", BuildMode::Entire), BuildMode::Entire);
    for (const std::string& path : {fast.GraphFile, oracle.GraphFile}) {
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ExpectSame(builds.Fast(net, fast), builds.Oracle(net, oracle), net, "Continue on a changed file");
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

}  // namespace zandorim
