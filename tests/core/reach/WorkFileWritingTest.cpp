// The work files are written on a thread of their own while the build goes on (on more threads
// than one): the bytes, a failed write, the memory limit and cutting back are as when the
// caller writes them itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "GeneratedNets.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

constexpr int Places = 7;

// Record i of a made-up graph: every field and place tells it apart.
void PutTestRecord(GraphFileWriter& writer, int i) {
  int16_t marking[Places + 1] = {};
  for (int k = 1; k <= Places; ++k) marking[k] = static_cast<int16_t>(i * 7 + k);
  GraphFileWriter::PutRecord(writer.NextRecord(), static_cast<int16_t>(i % 13), NodeCondition::Exist,
                             static_cast<int16_t>(i % 5), static_cast<int16_t>(i / 100), static_cast<int16_t>(i),
                             marking, Places);
}

// Records written, flushed, cut back and written on: the file and the sizes it reports along
// the way, with the records written behind or not.
struct Written {
  std::vector<uint8_t> Bytes;
  std::vector<uint64_t> Sizes;
  bool Closed = false;
};

Written WriteRecords(const std::string& path, bool behind) {
  Written w;
  GraphFileWriter writer;
  EXPECT_TRUE(writer.Create(path, Places));
  if (behind) writer.WriteBehindFilling();
  for (int i = 0; i < 5000; ++i) PutTestRecord(writer, i);  // many buffers, growing
  w.Sizes.push_back(writer.Size());
  EXPECT_TRUE(writer.Flush());
  w.Sizes.push_back(writer.Size());
  for (int i = 5000; i < 9000; ++i) PutTestRecord(writer, i);
  w.Sizes.push_back(writer.Size());
  EXPECT_TRUE(writer.CutTo(4321 * NodeRecordSize));  // into what was handed over but not flushed
  w.Sizes.push_back(writer.Size());
  for (int i = 0; i < 3000; ++i) PutTestRecord(writer, 20000 + i);
  w.Closed = writer.Close().Ok();
  w.Bytes = ReadBytes(path);
  return w;
}

// The room a build counts as its own besides the free space is what the file system holds for
// the file beyond its bytes (nothing where it reserves none), written on the caller or behind.
TEST(WorkFileWriting, TheBlocksReservedAheadAreWhatTheFileHoldsBeyondItsEnd) {
  for (const bool behind : {false, true}) {
    TempDir dir;
    const std::string path = dir.File("r.grp");
    GraphFileWriter writer;
    ASSERT_TRUE(writer.Create(path, Places));
    if (behind) writer.WriteBehindFilling();
    for (int i = 0; i < 5000; ++i) PutTestRecord(writer, i);
    ASSERT_TRUE(writer.Flush());
    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    ASSERT_EQ(uint64_t(file.st_size), writer.Size());
    const auto allocated = uint64_t(file.st_blocks) * 512;
    const uint64_t beyond = allocated > writer.Size() ? allocated - writer.Size() : 0;
    const uint64_t block = uint64_t(file.st_blksize);
    EXPECT_LE(writer.ReservedAhead(), beyond + block) << (behind ? "behind" : "on the caller");
    EXPECT_GE(writer.ReservedAhead() + block, beyond) << (behind ? "behind" : "on the caller");
    EXPECT_TRUE(writer.Close());
  }
}

TEST(WorkFileWriting, WritingBehindGivesTheBytesAndSizesOfWritingOnTheCaller) {
  TempDir dir;
  const Written direct = WriteRecords(dir.File("direct.grp"), false);
  const Written behind = WriteRecords(dir.File("behind.grp"), true);
  EXPECT_TRUE(direct.Closed);
  EXPECT_TRUE(behind.Closed);
  EXPECT_EQ(direct.Bytes.size(), (4321 + 3000) * NodeRecordSize);
  EXPECT_TRUE(behind.Bytes == direct.Bytes);
  EXPECT_EQ(behind.Sizes, direct.Sizes);
  // No block is kept beyond the end.
  EXPECT_LE(std::filesystem::file_size(dir.File("behind.grp")), behind.Bytes.size());
}

TEST(WorkFileWriting, AFullDeviceFailsTheFlushWithItsErrorEitherWay) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const bool behind : {false, true}) {
    GraphFileWriter writer;
    ASSERT_TRUE(writer.AttachAfter(::open("/dev/full", O_WRONLY | O_CLOEXEC), "/dev/full", Places, 0));
    if (behind) writer.WriteBehindFilling();
    for (int i = 0; i < 3000; ++i) PutTestRecord(writer, i);
    const Result<> flushed = writer.Flush();
    ASSERT_FALSE(flushed) << behind;
    EXPECT_EQ(flushed.Code(), ResultCode::WriteFailed) << behind;
    EXPECT_EQ(flushed.Error().Message, std::string("cannot write /dev/full: ") + std::strerror(ENOSPC)) << behind;
    for (int i = 0; i < 3000; ++i) PutTestRecord(writer, i);  // after the failure: dropped
    const Result<> closed = writer.Close();
    ASSERT_FALSE(closed) << behind;
    EXPECT_EQ(closed.Error().Message, flushed.Error().Message) << behind;  // the first failure
  }
}

// Ten toggles: levels of up to 2,520 nodes, 5 MB of records each, handed to the writing
// thread in many buffers.
std::unique_ptr<NetStructure> Toggles10() { return ParseNetText(TogglesNetText(10)).ValueOr(nullptr); }

ReachBuildOptions FilesIn(const TempDir& dir, const std::string& name, int threads) {
  ReachBuildOptions options{BuildMode::Entire, 0, dir.File(name + ".grp"), dir.File(name + ".lph"), false};
  options.Threads = threads;
  return options;
}

class WorkFileStops : public testing::TestWithParam<int> {};  // threads

TEST_P(WorkFileStops, AWriteFailingInsideALevelStopsTheBuildWithTheLevelsBeforeItWhole) {
  TempDir dir;
  auto net = Toggles10();
  ASSERT_TRUE(ReachBuild(*net, FilesIn(dir, "whole", 1)).Run().Complete);
  const std::vector<uint8_t> whole = ReadBytes(dir.File("whole.grp"));
  // Not on a record's bounds, inside level 6 (levels 1 to 5 hold 1,761 nodes), with more of
  // its buffers behind the one that fails.
  const uint64_t limit = 2000 * NodeRecordSize + 1234;
  BuildSummary s;
  {
    const FileSizeLimit full(limit);
    s = ReachBuild(*net, FilesIn(dir, "t", GetParam())).Run();
  }
  EXPECT_EQ(s.Stop, BuildStop::WriteFailed);
  EXPECT_FALSE(s.Complete);
  EXPECT_EQ(s.Levels, 5);
  EXPECT_EQ(s.Nodes, 1761u);
  const std::vector<uint8_t> written = ReadBytes(dir.File("t.grp"));
  ASSERT_EQ(written.size(), 1761 * NodeRecordSize);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), whole.begin()));
}

TEST_P(WorkFileStops, TheMemoryLimitCutsTheFilesBackToTheLevelsOfOneThread) {
  TempDir dir;
  auto net = ParseNetText(TogglesNetText(20)).ValueOr(nullptr);
  ReachBuildOptions options = FilesIn(dir, "t", GetParam());
  options.MemoryLimit = size_t(4) << 20;
  const BuildSummary out = ReachBuild(*net, options).Run();
  ASSERT_EQ(out.Stop, BuildStop::MemoryLimit);
  ASSERT_GE(out.Levels, 2);
  ReachBuildOptions levels = FilesIn(dir, "w", 1);
  levels.Mode = BuildMode::ToLevel;
  levels.Target = out.Levels - 1;
  EXPECT_EQ(ReachBuild(*net, levels).Run().Nodes, out.Nodes);
  EXPECT_TRUE(ReadBytes(dir.File("t.grp")) == ReadBytes(dir.File("w.grp")));
  EXPECT_TRUE(ReadBytes(dir.File("t.lph")) == ReadBytes(dir.File("w.lph")));
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkFileStops, testing::Values(1, 2, 3, 8),
                         [](const auto& info) { return std::to_string(info.param) + "threads"; });

}  // namespace

}  // namespace zandorim
