// The ends of a build no ordinary net reaches: the node limit and the memory limit, made small
// here, and memory running out inside a level, in a child process whose address space is bounded.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AddressSpace.h"
#include "GeneratedNets.h"
#include "GraphLines.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

std::unique_ptr<NetStructure> Toggles(int pairs) { return ParseNetText(TogglesNetText(pairs)).ValueOr(nullptr); }

TEST(BuildLimits, TheNodeLimitStopsBeforeALevelThatCouldPassItAndKeepsTheLevelsWhole) {
  TempDir dir;
  auto net = Toggles(6);
  ReachBuildOptions options{BuildMode::Entire, 0, dir.File("t.grp"), dir.File("t.lph"), false};
  options.NodeLimit = 200;
  const BuildSummary s = ReachBuild(*net, options).Run();
  EXPECT_EQ(s.Stop, BuildStop::NodeLimit);
  EXPECT_FALSE(s.Complete);
  // Each node has at most 12 children: the level after the last one could pass 200 nodes.
  EXPECT_LT(s.Nodes, 200u);
  EXPECT_GE(s.Nodes + 12 * s.ByCondition[0], 200u);
  EXPECT_EQ(ReadBytes(dir.File("t.grp")).size(), s.Nodes * NodeRecordSize);
  EXPECT_EQ(GraphLines(dir.File("t.grp"), 12).size(), s.Nodes);
  // Continue without the limit finishes the graph from the levels written.
  options.NodeLimit = MaxNodes;
  options.Resume = true;
  const BuildSummary resumed = ReachBuild(*net, options).Run();
  EXPECT_EQ(resumed.ResumedLevels, s.Levels);
  EXPECT_EQ(resumed.Stop, BuildStop::Complete);
}

// What the child reports of its build.
struct ChildSummary {
  BuildStop Stop = BuildStop::Complete;
  int Levels = 0;
  uint64_t Nodes = 0;
  std::array<uint64_t, 4> ByCondition{};
  uint64_t DistinctMarkings = 0;
};

// The build of the net in a child whose address space may grow by `room` bytes beyond what
// it holds at the start, or, with boundAfter, beyond what it holds once that level is expanded.
ChildSummary BuildWithAddressSpace(NetStructure& net, uint64_t room, const ReachBuildOptions& options = {},
                                   int boundAfter = 0) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::optional<MemoryLimit> bounded;
    if (boundAfter == 0) bounded.emplace(room);
    const BuildSummary s = ReachBuild(net, options).Run([&](int level) {
      if (level == boundAfter) bounded.emplace(room);
      return true;
    });
    const ChildSummary c{s.Stop, s.Levels, s.Nodes, s.ByCondition, s.DistinctMarkings};
    _exit(write(fds[1], &c, sizeof c) == ssize_t(sizeof c) ? 0 : 4);
  }
  close(fds[1]);
  ChildSummary c;
  const bool got = read(fds[0], &c, sizeof c) == ssize_t(sizeof c);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
  return c;
}

TEST(BuildLimits, MemoryRunningOutInsideALevelCountsOnlyTheLevelsBefore) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "address-space limits do not work under the address sanitizer";
  auto net = Toggles(24);
  const ChildSummary out = BuildWithAddressSpace(*net, uint64_t(48) << 20);
  ASSERT_EQ(out.Stop, BuildStop::OutOfMemory);
  ASSERT_GE(out.Levels, 2);
  // The same net built, without a limit, to the last level the child kept.
  auto again = Toggles(24);
  const BuildSummary whole = ReachBuild(*again, {BuildMode::ToLevel, out.Levels - 1, "", "", false}).Run();
  EXPECT_EQ(whole.Levels, out.Levels);
  EXPECT_EQ(out.Nodes, whole.Nodes);
  EXPECT_EQ(out.ByCondition, whole.ByCondition);
  EXPECT_EQ(out.DistinctMarkings, whole.DistinctMarkings);
}

// The work files after a build that dropped the level it was making: those of a build that
// stops after the last whole level.
void ExpectTheFilesOfTheWholeLevels(NetStructure& net, const TempDir& dir, int levels, uint64_t nodes) {
  const BuildSummary whole =
      ReachBuild(net, {BuildMode::ToLevel, levels - 1, dir.File("w.grp"), dir.File("w.lph"), false}).Run();
  EXPECT_EQ(whole.Nodes, nodes);
  EXPECT_EQ(ReadBytes(dir.File("t.grp")).size(), nodes * NodeRecordSize);
  EXPECT_TRUE(ReadBytes(dir.File("t.grp")) == ReadBytes(dir.File("w.grp")));
  EXPECT_TRUE(ReadBytes(dir.File("t.lph")) == ReadBytes(dir.File("w.lph")));
}

// What of the unfinished level reached the work files is cut off. Level 3 of 124,000 nodes
// cannot be made in half a megabyte (its records alone outgrow the write buffer), so memory
// runs out in it whatever the tree's own layout, long before its records fill the disk. The
// test runs in this program started again on it alone: half a megabyte more is too little
// for the memory that the tests before it leave with the allocator.
TEST(BuildLimits, MemoryRunningOutInsideALevelCutsTheWorkFilesBackToTheLevelsBefore) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "address-space limits do not work under the address sanitizer";
  if (!std::getenv("ZANDORIM_MEMORY_CHILD")) {
    EXPECT_EQ(RunThisTestInAChild("BuildLimits.MemoryRunningOutInsideALevelCutsTheWorkFilesBackToTheLevelsBefore",
                                  "ZANDORIM_MEMORY_CHILD=1"),
              0);
    return;
  }
  TempDir dir;
  auto net = Toggles(499);
  // On one thread: the records are then made where the earlier levels' were, whereas threads
  // of the child may be given memory that the allocator holds from the tests before, which the
  // bound does not take back.
  ReachBuildOptions options{BuildMode::Entire, 0, dir.File("t.grp"), dir.File("t.lph"), false};
  options.Threads = 1;
  const ChildSummary out = BuildWithAddressSpace(*net, uint64_t(512) << 10, options, 1);
  ASSERT_EQ(out.Stop, BuildStop::OutOfMemory);
  ASSERT_EQ(out.Levels, 2);
  ExpectTheFilesOfTheWholeLevels(*net, dir, out.Levels, out.Nodes);
}

TEST(BuildLimits, TheMemoryLimitCutsTheWorkFilesBackToTheLevelsBefore) {
  TempDir dir;
  auto net = Toggles(20);
  ReachBuildOptions options{BuildMode::Entire, 0, dir.File("t.grp"), dir.File("t.lph"), false};
  options.MemoryLimit = size_t(4) << 20;
  const BuildSummary out = ReachBuild(*net, options).Run();
  ASSERT_EQ(out.Stop, BuildStop::MemoryLimit);
  ASSERT_GE(out.Levels, 2);
  ExpectTheFilesOfTheWholeLevels(*net, dir, out.Levels, out.Nodes);
}

}  // namespace

}  // namespace zandorim
