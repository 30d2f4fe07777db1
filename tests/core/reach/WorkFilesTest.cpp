// The work files of a build: one build of a net at a time, never through a link or into a
// pipe or the net's own file, both opened before either is changed; a GraphFile of another net
// is not continued; a build stops before a level the disk has no room for.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/OldWorkFiles.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

// p1 counts down from n, one node a level.
constexpr const char* Countdown = "NET 1 1 9 p1 | |";

class BuildWorkFiles : public testing::Test {
 protected:
  ReachBuildOptions Options(bool resume = false) const {
    ReachBuildOptions o{BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), resume};
    o.NetFile = netFile;
    return o;
  }
  BuildSummary Build(const std::string& netText, const ReachBuildOptions& options) {
    std::unique_ptr<NetStructure> net = ParseNetText(netText).ValueOr(nullptr);
    return ReachBuild(*net, options).Run();
  }
  TempDir dir;
  std::string netFile = dir.Write("n.net", Countdown);
};

TEST_F(BuildWorkFiles, ASecondBuildOfTheNetIsRefusedWhileTheFirstRuns) {
  dir.Write("n.lph", "old links");
  std::unique_ptr<NetStructure> net = ParseNetText(Countdown).ValueOr(nullptr);
  BuildSummary second;
  std::vector<uint8_t> graphMeanwhile;
  const BuildSummary first = ReachBuild(*net, Options()).Run([&](int level) {
    if (level == 3) {
      graphMeanwhile = ReadBytes(dir.File("n.grp"));
      second = Build(Countdown, Options(true));
    }
    return true;
  });
  EXPECT_EQ(second.Stop, BuildStop::FilesInUse);
  EXPECT_EQ(second.Files.Code, ResultCode::InUse);
  EXPECT_EQ(second.Files.Message, dir.File("n.grp") + " is in use by another build of the same net");
  EXPECT_EQ(graphMeanwhile.size(), 4 * NodeRecordSize);
  EXPECT_TRUE(first.Complete);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")).size(), 11 * NodeRecordSize);  // 9..0 tokens, HANGS
  // After the build, the next one may run.
  EXPECT_TRUE(Build(Countdown, Options(true)).Complete);
}

enum class Kind { LinkToTheNet, DanglingLink, Pipe, Folder, TheNetItself };

// What the refusal says after the work file's path.
constexpr const char* kIsALink = " is a symbolic link; files are not written through links";
constexpr const char* kNotARegularFile = " is not a regular file";
constexpr const char* kIsTheNet = " is the same file as the input {net}; it is not overwritten";

struct WorkFileCase {
  const char* name;
  const char* file;  // "grp" or "lph"
  Kind kind;
  const char* refusal;  // {net}: the net's file
};

const WorkFileCase kWorkFileCases[] = {
    {"GraphFileLinksToTheNet", "grp", Kind::LinkToTheNet, kIsALink},
    {"LinkFileLinksToTheNet", "lph", Kind::LinkToTheNet, kIsALink},
    {"GraphFileIsADanglingLink", "grp", Kind::DanglingLink, kIsALink},
    {"LinkFileIsADanglingLink", "lph", Kind::DanglingLink, kIsALink},
    {"GraphFileIsAPipe", "grp", Kind::Pipe, kNotARegularFile},
    {"LinkFileIsAPipe", "lph", Kind::Pipe, kNotARegularFile},
    {"GraphFileIsAFolder", "grp", Kind::Folder, kNotARegularFile},
    {"LinkFileIsAFolder", "lph", Kind::Folder, kNotARegularFile},
    {"GraphFileIsTheNetUnderAnotherName", "grp", Kind::TheNetItself, kIsTheNet},
    {"LinkFileIsTheNetUnderAnotherName", "lph", Kind::TheNetItself, kIsTheNet},
};

class RefusedWorkFiles : public BuildWorkFiles, public testing::WithParamInterface<WorkFileCase> {};

// Nothing changes: the net, the other work file, the target of a link (not even created).
TEST_P(RefusedWorkFiles, AreRefusedAndNothingChanges) {
  const WorkFileCase& c = GetParam();
  const std::string other = std::string(c.file) == "grp" ? "lph" : "grp";
  dir.Write("n." + other, "the other work file");
  const std::string path = dir.File(std::string("n.") + c.file);
  switch (c.kind) {
    case Kind::LinkToTheNet: fs::create_symlink("n.net", path); break;
    case Kind::DanglingLink: fs::create_symlink("nowhere", path); break;
    case Kind::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
    case Kind::Folder: fs::create_directory(path); break;
    case Kind::TheNetItself: fs::create_hard_link(netFile, path); break;
  }
  std::string refusal = c.refusal;
  if (const size_t at = refusal.find("{net}"); at != std::string::npos) refusal.replace(at, 5, netFile);
  for (const bool resume : {false, true}) {
    const BuildSummary s = Build(Countdown, Options(resume));
    EXPECT_EQ(s.Stop, BuildStop::CannotCreateFiles);
    EXPECT_EQ(s.Files.Code, ResultCode::WriteFailed);
    EXPECT_EQ(s.Files.Message, path + refusal);
  }
  EXPECT_EQ(ReadText(netFile), Countdown);
  EXPECT_EQ(ReadText(dir.File("n." + other)), "the other work file");
  EXPECT_FALSE(fs::exists(dir.File("nowhere")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedWorkFiles, testing::ValuesIn(kWorkFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildWorkFiles, ANetFileNamedLikeItsGraphFileIsNotOverwritten) {
  netFile = dir.Write("n.grp", Countdown);
  const BuildSummary s = Build(Countdown, Options());
  EXPECT_EQ(s.Stop, BuildStop::CannotCreateFiles);
  EXPECT_EQ(s.Files.Code, ResultCode::WriteFailed);
  EXPECT_EQ(s.Files.Message, netFile + " is an input; it is not overwritten");
  EXPECT_EQ(ReadText(netFile), Countdown);
  EXPECT_FALSE(fs::exists(dir.File("n.lph")));
}

TEST_F(BuildWorkFiles, AGraphFileOfAnotherInitialMarkingIsNotContinued) {
  // The markings 9 down to 0 take ten levels, HANGS takes the eleventh, and the twelfth is the
  // empty one that ends the build.
  ASSERT_TRUE(Build(Countdown, Options()).Complete);  // from 9 tokens: 12 levels
  const std::string changed = "NET 1 1 1 p1 | |";    // the marking changed to 1 token
  const BuildSummary resumed = Build(changed, Options(true));
  EXPECT_EQ(resumed.ResumedLevels, 0);
  EXPECT_EQ(resumed.ResumeProblem,
            "the graph belongs to another net: its initial marking has 9 tokens in place 1 where the net has 1");
  EXPECT_TRUE(resumed.Complete);
  const BuildSummary fresh = Build(changed, {BuildMode::Entire, 0, dir.File("f.grp"), dir.File("f.lph"), false});
  EXPECT_EQ(resumed.Nodes, fresh.Nodes);
  // One token, no token and HANGS: nothing of the 11 older nodes remains, and the file equals that
  // of a build which never saw them.
  EXPECT_EQ(resumed.Nodes, 3u);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")), ReadBytes(dir.File("f.grp")));
}

// Nets of the Countdown's places and initial marking whose arcs differ: their trees part from
// the Countdown's tree at the level given, and Continue takes only the levels before it.
struct OtherArcsCase {
  const char* name;
  const char* net;
  int sharedLevels;
  const char* problem;
};

const OtherArcsCase kOtherArcs[] = {
    {"TwoTokensAStep", "NET 1 1 9 p1 p1 | |", 1,
     "record 2: the marking is not what firing t1 in its parent gives"},
    {"ASecondTransition", "NET 1 2 9 p1 | | p1 p1 | |", 1,
     "level 2 holds 1 nodes where 2 belong"},
    {"NothingEnabledBelowFive", "NET 1 1 9 p1 p1 p1 p1 p1 | p1 p1 p1 p1 |", 6,
     "record 7: t1 is not enabled in its parent"},
};

class ContinueOnOtherArcs : public BuildWorkFiles, public testing::WithParamInterface<OtherArcsCase> {};

TEST_P(ContinueOnOtherArcs, TakesOnlyTheLevelsTheNetMakesAndBuildsTheRestAsAFreshBuild) {
  const OtherArcsCase& c = GetParam();
  ASSERT_TRUE(Build(Countdown, Options()).Complete);  // 9 tokens down to 0, then HANGS
  const BuildSummary resumed = Build(c.net, Options(true));
  EXPECT_EQ(resumed.ResumedLevels, c.sharedLevels);
  EXPECT_EQ(resumed.ResumeProblem, c.problem);
  EXPECT_TRUE(resumed.Complete);
  const BuildSummary fresh = Build(c.net, {BuildMode::Entire, 0, dir.File("f.grp"), dir.File("f.lph"), false});
  EXPECT_EQ(resumed.Nodes, fresh.Nodes);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")), ReadBytes(dir.File("f.grp")));
}

INSTANTIATE_TEST_SUITE_P(Nets, ContinueOnOtherArcs, testing::ValuesIn(kOtherArcs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildWorkFiles, AGraphFileOfAnotherPlaceCountIsNotContinued) {
  // The first place holds 9 tokens in both nets, so the difference shows only in place 2, which
  // the smaller net lacks and which is reported as 0 there.
  ASSERT_TRUE(Build("NET 2 1 9 3 p1 | p2 |", Options()).Complete);  // a place more, holding 3 tokens
  const BuildSummary resumed = Build(Countdown, Options(true));
  EXPECT_EQ(resumed.ResumedLevels, 0);
  EXPECT_EQ(resumed.ResumeProblem,
            "the graph belongs to another net: its initial marking has 3 tokens in place 2 where the net has 0 "
            "(the net has 1 places)");
  EXPECT_EQ(resumed.Nodes, 11u);
}

TEST_F(BuildWorkFiles, ABuildStopsBeforeALevelThatWouldEatIntoTheMarginAndContinueGoesOn) {
  ASSERT_TRUE(Build(Countdown, Options()).Complete);
  const std::vector<uint8_t> whole = ReadBytes(dir.File("n.grp"));
  // A file system of 100 MB keeps 5 MB free; room for five levels of one node beyond that,
  // less what the GraphFile takes.
  constexpr uint64_t Total = 100 << 20;
  const uint64_t margin = DiskSpaceMargin(Total);
  EXPECT_EQ(margin, Total / 20);
  EXPECT_EQ(DiskSpaceMargin(uint64_t(1) << 40), uint64_t(1) << 30);
  ReachBuildOptions options = Options();
  options.FreeSpace = [&] {
    return DiskSpace{margin + 5 * LevelBytes(1) - fs::file_size(dir.File("n.grp")), Total};
  };
  const BuildSummary stopped = Build(Countdown, options);
  EXPECT_EQ(stopped.Stop, BuildStop::DiskSpaceLow);
  EXPECT_FALSE(stopped.Complete);
  EXPECT_EQ(stopped.Levels, 5);
  EXPECT_EQ(stopped.SpaceNeeded, LevelBytes(1));
  EXPECT_EQ(stopped.SpaceMargin, margin);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")), std::vector<uint8_t>(whole.begin(), whole.begin() + 5 * NodeRecordSize));
  EXPECT_EQ(BuildStopText(stopped, "n.grp"),
            "Stopped before level 6: it needs 0.1 MB on the disk of n.grp, which has 5.0 MB free, and 5.0 MB are "
            "kept free; the levels before it are complete (Continue goes on once there is room).");
  const BuildSummary resumed = Build(Countdown, Options(true));
  EXPECT_TRUE(resumed.Complete);
  EXPECT_EQ(resumed.ResumedLevels, 5);
  EXPECT_EQ(ReadBytes(dir.File("n.grp")), whole);
}

// The disk limit counts both files: the build stops before the level that could take them past
// it, however much is free, and a limit with room for exactly that level lets it be built.
TEST_F(BuildWorkFiles, ABuildStopsBeforeALevelThatCouldTakeTheWorkFilesPastTheDiskLimit) {
  ASSERT_TRUE(Build(Countdown, Options()).Complete);
  const std::vector<uint8_t> whole = ReadBytes(dir.File("n.grp"));
  // One node a level, and no link: five levels take 5 records.
  for (const auto& [limit, levels] : {std::pair{5 * NodeRecordSize + LevelBytes(1), 6},
                                      std::pair{5 * NodeRecordSize + LevelBytes(1) - 1, 5}}) {
    ReachBuildOptions options = Options();
    options.DiskLimit = limit;
    const BuildSummary stopped = Build(Countdown, options);
    EXPECT_EQ(stopped.Stop, BuildStop::DiskLimit) << limit;
    EXPECT_EQ(stopped.Levels, levels) << limit;
    EXPECT_EQ(ReadBytes(dir.File("n.grp")),
              std::vector<uint8_t>(whole.begin(), whole.begin() + levels * NodeRecordSize)) << limit;
    EXPECT_LE(fs::file_size(dir.File("n.grp")) + fs::file_size(dir.File("n.lph")), limit);
    EXPECT_EQ(stopped.FilesBytes, levels * NodeRecordSize);
  }
  BuildSummary said;
  said.Stop = BuildStop::DiskLimit;
  said.Levels = 6;
  said.FilesBytes = uint64_t(3) << 20;
  said.DiskLimit = uint64_t(4) << 20;
  said.SpaceNeeded = (uint64_t(3) << 20) / 2;
  EXPECT_EQ(BuildStopText(said, "n.grp"),
            "Stopped before level 7: it could take the work files of n.grp from 3.0 MB past their disk limit of "
            "4.0 MB (it may need 1.5 MB); the levels before it are complete.");
  EXPECT_EQ(BuildOutcome(said, "n.grp").Code(), ResultCode::Limit);
}

TEST_F(BuildWorkFiles, NoBuildStartsOnADiskBelowTheMargin) {
  ReachBuildOptions options = Options();
  options.FreeSpace = [] { return DiskSpace{1000, 100 << 20}; };
  const BuildSummary s = Build(Countdown, options);
  EXPECT_EQ(s.Stop, BuildStop::DiskSpaceLow);
  EXPECT_EQ(s.Levels, 1);
}

// The old files emptied ahead of a build are those the build would replace, under its checks
// and its lock: never the net's own file, never another build's files, never a link's target.
TEST_F(BuildWorkFiles, OldWorkFilesAreEmptiedOnlyWhereTheBuildWouldReplaceThem) {
  ASSERT_TRUE(Build(Countdown, Options()).Complete);
  const std::string graph = dir.File("n.grp"), links = dir.File("n.lph");
  const uint64_t built = WorkFilesBytes(graph, links);
  EXPECT_EQ(built, fs::file_size(graph) + fs::file_size(links));
  {
    WorkFileLock other;
    ASSERT_TRUE(other.Acquire(graph));
    EXPECT_EQ(EmptyWorkFiles(graph, links, netFile).Code(), ResultCode::InUse);
    EXPECT_EQ(WorkFilesBytes(graph, links), built);
  }
  EXPECT_EQ(EmptyWorkFiles(netFile, links, netFile).Code(), ResultCode::WriteFailed);
  EXPECT_EQ(fs::file_size(netFile), std::string(Countdown).size());
  fs::create_symlink(graph, dir.File("link.grp"));
  EXPECT_FALSE(EmptyWorkFiles(dir.File("link.grp"), links, netFile));
  EXPECT_EQ(WorkFilesBytes(dir.File("link.grp"), dir.File("none.lph")), 0u);  // a link holds nothing
  EXPECT_TRUE(EmptyWorkFiles(graph, links, netFile));
  EXPECT_EQ(fs::file_size(graph), 0u);
  EXPECT_EQ(fs::file_size(links), 0u);
  EXPECT_TRUE(EmptyWorkFiles(dir.File("missing.grp"), dir.File("missing.lph"), netFile));
  EXPECT_FALSE(fs::exists(dir.File("missing.grp")));
}

// Whether the folder's file system reserves blocks ahead of a file's end, as the work files do.
bool ReservesBlocksAhead(const TempDir& dir) {
  const int fd = open(dir.File("probe").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const bool reserves = fd >= 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
  if (fd >= 0) close(fd);
  fs::remove(dir.File("probe"));
  return reserves;
}

// The file system counts the blocks the work files reserved ahead as used; they are the
// build's own room. A disk of 16 MB, full but for them, still has room for a small graph.
TEST_F(BuildWorkFiles, TheBlocksTheWorkFilesReservedAheadAreRoomForTheBuild) {
  if (!ReservesBlocksAhead(dir)) GTEST_SKIP() << "the file system reserves no blocks ahead";
  ReachBuildOptions options = Options();
  options.FileSystemSpace = [](int) { return DiskSpace{0, BlocksAhead::Stretch}; };
  const BuildSummary s = Build(Countdown, options);
  EXPECT_EQ(s.Stop, BuildStop::Complete);
  EXPECT_EQ(s.Nodes, 11u);
}

TEST_F(BuildWorkFiles, BothWorkFilesAreOpenedBeforeEitherIsChanged) {
  dir.Write("n.lph", "old links");
  fs::create_directory(dir.File("n.grp"));
  EXPECT_EQ(Build(Countdown, Options()).Stop, BuildStop::CannotCreateFiles);
  EXPECT_EQ(ReadText(dir.File("n.lph")), "old links");
  fs::remove(dir.File("n.grp"));
  dir.Write("n.grp", "old graph");
  fs::remove(dir.File("n.lph"));
  fs::create_directory(dir.File("n.lph"));
  EXPECT_EQ(Build(Countdown, Options()).Stop, BuildStop::CannotCreateFiles);
  EXPECT_EQ(ReadText(dir.File("n.grp")), "old graph");
}

}  // namespace

}  // namespace zandorim
