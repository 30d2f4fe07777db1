// A disk that fills up while a build writes its work files: wherever the last write stops, the
// files hold whole records of whole levels, and the summary counts exactly those.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "GeneratedNets.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

// A disk with room for so many bytes, shared by both work files: a write that does not fit
// writes what fits, and the next one fails with ENOSPC, as write does on a full disk.
class SmallDisk {
 public:
  explicit SmallDisk(uint64_t room) : left_(room) {}
  WriteCall Call() {
    return [this](int fd, const void* bytes, size_t count) -> long {
      uint64_t left = left_.load();
      uint64_t take = 0;
      do {
        take = std::min<uint64_t>(left, count);
      } while (!left_.compare_exchange_weak(left, left - take));
      if (take == 0) {
        errno = ENOSPC;
        return -1;
      }
      return long(::write(fd, bytes, size_t(take)));
    };
  }

 private:
  std::atomic<uint64_t> left_;
};

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) { return int16_t(bytes[at] | (bytes[at + 1] << 8)); }

bool IsPrefix(const std::vector<uint8_t>& part, const std::vector<uint8_t>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The build written whole, and where each level ends in the stream of bytes both files take
// from the disk (a level's records, then its links).
struct WholeBuild {
  std::vector<uint8_t> Graph, Links;
  std::vector<uint64_t> LevelEnds;  // bytes of both files after each level
};

WholeBuild BuildWhole(NetStructure& net, const TempDir& dir) {
  ReachBuildOptions options{BuildMode::Entire, 0, dir.File("whole.grp"), dir.File("whole.lph"), false};
  options.Threads = 1;
  EXPECT_TRUE(ReachBuild(net, options).Run().Complete);
  WholeBuild w{ReadBytes(options.GraphFile), ReadBytes(options.LinkFile), {}};
  uint64_t stream = 0;
  size_t link = 0;
  for (size_t at = 0; at < w.Graph.size();) {
    const int16_t level = WordAt(w.Graph, at + GraphRecord::LevelOffset);
    for (; at < w.Graph.size() && WordAt(w.Graph, at + GraphRecord::LevelOffset) == level; at += NodeRecordSize)
      stream += NodeRecordSize;
    for (; link < w.Links.size() && WordAt(w.Links, link + 4) == level; link += LinkRecordSize)
      stream += LinkRecordSize;
    w.LevelEnds.push_back(stream);
  }
  return w;
}

// The points a disk may fill up at: every record's first, second, middle and last byte, and
// the first link of each level.
std::vector<uint64_t> FillPoints(const WholeBuild& w) {
  std::vector<uint64_t> points;
  const uint64_t total = w.Graph.size() + w.Links.size();
  for (uint64_t at = 0; at < total; at += NodeRecordSize)
    for (const uint64_t into : {0, 1, 452, 2011}) points.push_back(at + into);
  for (const uint64_t end : w.LevelEnds) points.push_back(end - LinkRecordSize / 2);
  points.push_back(total);
  return points;
}

class FullDisk : public testing::TestWithParam<int> {};  // threads

TEST_P(FullDisk, LeavesWholeLevelsThatTheSummaryCountsWhereverTheDiskFillsUp) {
  TempDir dir;
  auto net = ParseNetText(TogglesNetText(3)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const WholeBuild whole = BuildWhole(*net, dir);
  const uint64_t total = whole.Graph.size() + whole.Links.size();
  for (const uint64_t room : FillPoints(whole)) {
    SmallDisk disk(room);
    ReachBuildOptions options{BuildMode::Entire, 0, dir.File("t.grp"), dir.File("t.lph"), false};
    options.Threads = GetParam();
    options.WriteBytes = disk.Call();
    const BuildSummary s = ReachBuild(*net, options).Run();
    const std::vector<uint8_t> graph = ReadBytes(options.GraphFile);
    const std::vector<uint8_t> links = ReadBytes(options.LinkFile);
    const std::string at = "room " + std::to_string(room);
    if (room >= total) {
      EXPECT_TRUE(s.Complete) << at;
      continue;
    }
    EXPECT_EQ(s.Stop, BuildStop::WriteFailed) << at;
    EXPECT_FALSE(s.Complete) << at;
    ASSERT_EQ(graph.size() % NodeRecordSize, 0u) << at;
    ASSERT_EQ(links.size() % LinkRecordSize, 0u) << at;
    EXPECT_TRUE(IsPrefix(graph, whole.Graph)) << at;
    EXPECT_TRUE(IsPrefix(links, whole.Links)) << at;
    // The levels that fitted whole, both files of them, and nothing of the next.
    size_t fitted = 0;
    while (fitted < whole.LevelEnds.size() && whole.LevelEnds[fitted] <= room) ++fitted;
    EXPECT_EQ(graph.size() + links.size(), fitted == 0 ? 0 : whole.LevelEnds[fitted - 1]) << at;
    EXPECT_EQ(s.Nodes * NodeRecordSize, graph.size()) << at;
    std::array<uint64_t, 4> byCondition{};
    int lastLevel = 0;
    for (size_t r = 0; r < graph.size(); r += NodeRecordSize) {
      ++byCondition[size_t(WordAt(graph, r + GraphRecord::ConditionOffset))];
      lastLevel = WordAt(graph, r + GraphRecord::LevelOffset);
    }
    EXPECT_EQ(s.ByCondition, byCondition) << at;
    EXPECT_EQ(s.Levels, lastLevel) << at;
    EXPECT_FALSE(s.Outcome) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, FullDisk, testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

}  // namespace

}  // namespace zandorim
