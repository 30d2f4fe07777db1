// The level loop: modes, targets, the level limit, and what a build refuses.

#include <gtest/gtest.h>

#include <filesystem>

#include "GeneratedNets.h"
#include "GraphLines.h"
#include "TestFiles.h"
#include "TestLimits.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

// One node a level: p1 counts down from n, then a HANGS node.
std::unique_ptr<NetStructure> Countdown(int n) { return ParseNetText("NET 1 1 " + std::to_string(n) + " p1 | |").ValueOr(nullptr); }

// Gives each test its own pair of work files and a record of the levels the build asked about.
// Options names the same two files on every call, so a second build with resume set goes on from
// what the first one left.
class BuildLoop : public testing::Test {
 protected:
  // Answers go on, noting the levels it was asked about.
  LevelCallback Recorder() {
    return [this](int level) {
      asked.push_back(level);
      return true;
    };
  }
  std::vector<int> asked;
  ReachBuildOptions Options(BuildMode mode, int target = 0, bool resume = false) const {
    return {mode, target, dir.File("n.grp"), dir.File("n.lph"), resume};
  }
  // The division drops an incomplete record at the end of the file, so this counts whole records
  // only.
  size_t Records() const { return ReadBytes(dir.File("n.grp")).size() / NodeRecordSize; }
  TempDir dir;
};

// The target is the last level to be expanded, not the last to be made: expanding levels 1 to 5
// makes level 6. With one node a level that is 6 records.
TEST_F(BuildLoop, ToLevelFiveBuildsLevelsTwoToSix) {
  auto net = Countdown(20);
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::ToLevel, 5)).Run();
  EXPECT_EQ(s.Levels, 6);
  EXPECT_EQ(Records(), 6u);
  EXPECT_FALSE(s.Complete);
}

TEST_F(BuildLoop, ToLevelBeyondTheEndGoesOnWithEmptyLevels) {
  auto net = Countdown(2);  // levels 1..3 markings, level 4 HANGS, level 5 empty
  // Unlike the other modes, a build to a level does not end at the first empty level: it goes on
  // to level 9, the one after its target. The empty levels add no records, so there are 4: the
  // markings 2, 1 and 0 and the HANGS node.
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::ToLevel, 8)).Run(Recorder());
  EXPECT_EQ(s.Levels, 9);
  EXPECT_EQ(Records(), 4u);
  EXPECT_TRUE(s.Complete);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(BuildLoop, StepByStepAsksAfterEveryLevelOnceMoreAfterTheEmptyOne) {
  auto net = Countdown(1);  // levels 1, 2, HANGS at 3, empty 4
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::StepByStep)).Run(Recorder());
  // The callback gets the number of the level just expanded, when the next one has already been
  // made. The question about level 3 therefore comes when the empty level 4 exists, and that ends
  // the build.
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.Levels, 4);
  EXPECT_EQ(s.Stop, BuildStop::Complete);
}

TEST_F(BuildLoop, NoStopsAndLeavesTheLevelsBuiltSoFar) {
  auto net = Countdown(20);
  // The answer for level 3 is the first false one. Level 4 has been made by then and is kept,
  // hence 4 levels and 4 records.
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::StepByStep)).Run([](int level) { return level < 3; });
  EXPECT_EQ(s.Stop, BuildStop::Stopped);
  EXPECT_EQ(s.Levels, 4);
  EXPECT_EQ(Records(), 4u);
}

TEST_F(BuildLoop, EntireStopsByItselfAfterTheEmptyLevel) {
  auto net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::Entire)).Run();
  EXPECT_TRUE(s.Complete);
  EXPECT_EQ(s.ByCondition[0], 27u);  // 3^3 markings
  EXPECT_EQ(s.DistinctMarkings, 27u);
  EXPECT_EQ(s.Nodes, Records());
}

// The published state spaces of Philosophers-PT-000005 and -000010: a node per edge, the
// initial node, and a HANGS node for each of the two dead markings.
TEST(PublishedStateSpaces, DiningPhilosophers) {
  struct {
    int philosophers;
    uint64_t markings, edges;
  } cases[] = {{5, 243, 945}, {10, 59049, 459270}};
  for (const auto& c : cases) {
    auto net = ParseNetText(PhilosophersNetText(c.philosophers)).ValueOr(nullptr);
    const BuildSummary s = ReachBuild(*net, {}).Run();
    EXPECT_EQ(s.DistinctMarkings, c.markings);
    // Index 0 counts one node for each distinct marking. An edge that leads to a marking already
    // known also makes a node, but not one counted here.
    EXPECT_EQ(s.ByCondition[0], c.markings);
    EXPECT_EQ(s.ByCondition[2], 2u);
    // For 5 philosophers this is 945 + 1 + 2 = 948 nodes.
    EXPECT_EQ(s.Nodes, c.edges + 1 + 2);
  }
}

TEST_F(BuildLoop, ResumedTargetAtOrBelowTheLastLevelStillAddsOneLevel) {
  auto net = Countdown(20);
  ReachBuild(*net, Options(BuildMode::ToLevel, 5)).Run();
  // Six levels are already there, so target 3 was passed long ago, yet a resumed build expands the
  // last level before it stops and so makes level 7.
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::ToLevel, 3, true)).Run();
  EXPECT_EQ(s.ResumedLevels, 6);
  EXPECT_EQ(s.Levels, 7);
  EXPECT_EQ(Records(), 7u);
}

TEST_F(BuildLoop, ContinueOnAFinishedGraphKeepsItsBytesAndWritesAFreshLinkFile) {
  // The token goes from p1 to p2 and back: level 3 holds the return to the first marking, and
  // level 4 is empty.
  auto net = ParseNetText("NET 2 2 1 0 p1 | p2 | p2 | p1 |").ValueOr(nullptr);
  ReachBuild(*net, Options(BuildMode::Entire)).Run();
  const std::vector<uint8_t> before = ReadBytes(dir.File("n.grp"));
  ASSERT_EQ(ReadBytes(dir.File("n.lph")).size(), LinkRecordSize);
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::Entire, 0, true)).Run();
  // The empty level 4 left no records, so only 3 levels are found in the file. Expanding level 3
  // again makes the empty level anew, which is why the graph file keeps its bytes and the new link
  // file has nothing in it.
  EXPECT_EQ(s.ResumedLevels, 3);
  EXPECT_EQ(s.Levels, 4);
  EXPECT_TRUE(s.Complete);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")), before);
  EXPECT_TRUE(ReadBytes(dir.File("n.lph")).empty());
}

TEST_F(BuildLoop, TheInitialMarkingIsThatOfThePlaceNodes) {
  auto net = ParseNetText("NET 1 0 1").ValueOr(nullptr);
  net->Places[0].Value = 6;  // changed in the editor after loading
  ReachBuild(*net, Options(BuildMode::Entire)).Run();
  EXPECT_EQ(GraphLines(dir.File("n.grp"), 1), (std::vector<std::string>{"1 1 0 0 ANCESTOR 6", "2 1 0 1 HANGS 6"}));
  // Run copies the values of the place nodes into Marking before it builds, so the 1 read from the
  // text is gone.
  EXPECT_EQ(net->Marking[1], 6);
}

TEST_F(BuildLoop, StopsAfterLevel999) {
  auto net = Countdown(1500);
  const BuildSummary s = ReachBuild(*net, Options(BuildMode::Entire)).Run();
  EXPECT_EQ(s.Stop, BuildStop::LevelLimit);
  EXPECT_FALSE(s.Complete);
  EXPECT_EQ(s.Levels, 999);
  EXPECT_EQ(Records(), 999u);
  // The files already hold the last level allowed, so the resumed build stops at the same limit
  // and adds no records.
  const BuildSummary resumed = ReachBuild(*net, Options(BuildMode::Entire, 0, true)).Run();
  EXPECT_EQ(resumed.ResumedLevels, 999);
  EXPECT_EQ(resumed.Stop, BuildStop::LevelLimit);
  EXPECT_EQ(Records(), 999u);
}

// The level table of the work files ends the graph at level 999; a build without them goes on
// to the end.
TEST_F(BuildLoop, WithoutWorkFilesTheBuildGoesBeyondLevel999) {
  auto net = Countdown(1500);
  const BuildSummary s = ReachBuild(*net, {}).Run();
  EXPECT_EQ(s.Stop, BuildStop::Complete);
  EXPECT_TRUE(s.Complete);
  EXPECT_EQ(s.Levels, 1503);  // 1501 markings, the HANGS node of the last, and the empty level
  EXPECT_EQ(s.DistinctMarkings, 1501u);
}

TEST_F(BuildLoop, RefusesNetsOf1000PlacesAndTargetsBelowOneWithoutTouchingFiles) {
  std::string text = "NET 1000 0";
  for (int k = 0; k < 1000; ++k) text += " 0";
  auto big = ParseNetText(text).ValueOr(nullptr);
  // The parser accepts 1000 places; it is the build that refuses them.
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(ReachBuild(*big, Options(BuildMode::Entire)).Run().Stop, BuildStop::TooManyPlaces);
  auto net = Countdown(3);
  for (const int target : {0, -5}) {
    EXPECT_EQ(ReachBuild(*net, Options(BuildMode::ToLevel, target)).Run().Stop, BuildStop::BadTarget);
  }
  // The missing files show that the net and the target are checked before a work file is created.
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.grp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.lph")));
}

TEST_F(BuildLoop, AFailedWriteStopsTheBuildAndSaysSo) {
  auto net = Countdown(50);  // one node a level
  BuildSummary s;
  {
    // The multiplication comes first, which gives room for two and a half records; 5 / 2 on its
    // own would be cut to 2. Levels 1 and 2 fit and the record of level 3 does not. The inner
    // block keeps the limit to the build alone.
    const FileSizeLimit full(NodeRecordSize * 5 / 2);  // the disk fills up during level 3
    s = ReachBuild(*net, Options(BuildMode::Entire)).Run();
  }
  EXPECT_EQ(s.Stop, BuildStop::WriteFailed);
  EXPECT_FALSE(s.Complete);
  EXPECT_EQ(Records(), 2u);
}

TEST_F(BuildLoop, WithoutFileNamesBuildsTheSameTreeAndWritesNothing) {
  auto net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  const BuildSummary withFiles = ReachBuild(*net, Options(BuildMode::Entire)).Run();
  // The same net can be built again, since each run takes its initial marking from the place
  // nodes.
  const BuildSummary without = ReachBuild(*net, {}).Run();
  EXPECT_EQ(without.Nodes, withFiles.Nodes);
  EXPECT_EQ(without.ByCondition, withFiles.ByCondition);
  EXPECT_EQ(without.Levels, withFiles.Levels);
}

TEST_F(BuildLoop, LargestCountsAndOmega) {
  auto bounded = ParseNetText("NET 3 2 2 0 0 p1 | p2 | p2 | p3 |").ValueOr(nullptr);
  ReachBuild first(*bounded, {});
  first.Run();
  // The counts are indexed by place number, with 0 in the unused first entry. Both tokens of p1
  // move to p2 and then to p3, so each place holds 2 at its fullest.
  EXPECT_EQ(first.LargestCounts(), (std::vector<int16_t>{0, 2, 2, 2}));
  EXPECT_FALSE(first.HasOmega());
  auto growing = ParseNetText("NET 2 1 1 3 p1 | p1 p1 |").ValueOr(nullptr);
  ReachBuild second(*growing, {});
  second.Run();
  // Each firing takes one token from p1 and puts back two, so p1 grows without end and becomes
  // Omega. No arc touches p2, which keeps its 3.
  EXPECT_EQ(second.LargestCounts(), (std::vector<int16_t>{0, Omega, 3}));
  EXPECT_TRUE(second.HasOmega());
}

// How a build ended is said as a Result beside what it built: Ok where the user had it end,
// else the code of the stop's kind with the stop's own text, the counts kept all the same.
struct OutcomeCase {
  const char* name;
  BuildMode mode;
  int target;
  int countdown;  // the net: p1 counts down from this
  int stopAfter;  // the answer after this level is to stop; 0: go on
  BuildStop stop;
  ResultCode code;
};
const OutcomeCase kOutcomeCases[] = {
    {"Complete", BuildMode::Entire, 0, 2, 0, BuildStop::Complete, ResultCode::Ok},
    {"TargetReached", BuildMode::ToLevel, 2, 20, 0, BuildStop::TargetReached, ResultCode::Ok},
    {"Stopped", BuildMode::StepByStep, 0, 20, 2, BuildStop::Stopped, ResultCode::Ok},
    {"LevelLimit", BuildMode::Entire, 0, 1200, 0, BuildStop::LevelLimit, ResultCode::Limit},
    {"BadTarget", BuildMode::ToLevel, 0, 3, 0, BuildStop::BadTarget, ResultCode::WrongUse},
};

class BuildOutcome : public BuildLoop, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(BuildOutcome, IsOkExactlyWhereTheUserHadTheBuildEndAndElseSaysTheStop) {
  const OutcomeCase& c = GetParam();
  auto net = Countdown(c.countdown);
  ReachBuildOptions options = Options(c.mode, c.target);
  const LevelCallback answer = [&](int level) { return c.stopAfter == 0 || level < c.stopAfter; };
  const BuildSummary s = ReachBuild(*net, options).Run(answer);
  ASSERT_EQ(s.Stop, c.stop);
  EXPECT_EQ(s.Outcome.Code(), c.code);
  if (!s.Outcome) {
    EXPECT_EQ(s.Outcome.Error().Message, BuildStopText(s, options.GraphFile));
  }
  if (MadeAGraph(s.Stop)) {
    EXPECT_GT(s.Nodes, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, BuildOutcome, testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
