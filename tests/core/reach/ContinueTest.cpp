// Continue on damaged GraphFiles: only sound levels are taken, the rest is built again, and
// the file ends with the bytes of a build that was never disturbed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "GeneratedNets.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the value low byte first whatever the machine's own byte order, so -2 becomes FE FF.
// Records count from 0, and the offset is in bytes from the start of the record.
void SetWord(Bytes& bytes, size_t record, size_t offset, int16_t value) {
  bytes[record * NodeRecordSize + offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[record * NodeRecordSize + offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The undisturbed graph of the dining philosophers, three of them, and where its levels start.
struct Graph {
  Bytes bytes;
  std::vector<size_t> levelStart;  // levelStart[L]: first record of level L; one past the end last
  size_t Level3Second() const { return levelStart[3] + 1; }
  // Besides the levels, levelStart holds an entry for the unused level 0 and the end mark: six
  // entries mean that level 4 is the last.
  int LastLevel() const { return static_cast<int>(levelStart.size()) - 2; }
};

// The damage is done to a copy of the whole graph's bytes. soundLevels gives the ResumedLevels to
// expect; it is a function because some answers depend on how many levels the graph has.
struct DamageCase {
  const char* name;
  std::function<void(Bytes&, const Graph&)> damage;
  std::function<int(const Graph&)> soundLevels;
};

constexpr size_t LevelField = GraphRecord::LevelOffset, NumberField = GraphRecord::NumberOffset,
                 TransitionField = GraphRecord::TransitionOffset, ConditionField = GraphRecord::ConditionOffset,
                 AncestorField = GraphRecord::AncestorOffset;

const auto Two = [](const Graph&) { return 2; };
// The first record of level 3 stays intact, so a case expecting Two also shows that a level is
// taken whole or not at all.
void AtLevel3(Bytes& b, const Graph& g, size_t offset, int16_t value) { SetWord(b, g.Level3Second(), offset, value); }

// A cut exactly at the end of level 3 keeps all three levels, but one byte missing from the last
// record costs the entire last level.
const DamageCase kDamageCases[] = {
    {"Missing", [](Bytes& b, const Graph&) { b.clear(); }, [](const Graph&) { return 0; }},
    {"CutInsideARecord", [](Bytes& b, const Graph& g) { b.resize(g.Level3Second() * NodeRecordSize + 100); }, Two},
    {"CutBetweenRecordsOfALevel", [](Bytes& b, const Graph& g) { b.resize(g.Level3Second() * NodeRecordSize); },
     Two},
    {"CutAtTheEndOfALevel", [](Bytes& b, const Graph& g) { b.resize(g.levelStart[4] * NodeRecordSize); },
     [](const Graph&) { return 3; }},
    {"LastRecordPartlyWritten", [](Bytes& b, const Graph&) { b.pop_back(); },
     [](const Graph& g) { return g.LastLevel() - 1; }},
    {"LevelOutOfOrder", [](Bytes& b, const Graph& g) { AtLevel3(b, g, LevelField, 5); }, Two},
    {"LevelRepeatsAnEarlierOne", [](Bytes& b, const Graph& g) { AtLevel3(b, g, LevelField, 2); }, Two},
    {"NumberOutOfOrder", [](Bytes& b, const Graph& g) { AtLevel3(b, g, NumberField, 7); }, Two},
    {"AncestorOutOfRange", [](Bytes& b, const Graph& g) { AtLevel3(b, g, AncestorField, 99); }, Two},
    {"AncestorZero", [](Bytes& b, const Graph& g) { AtLevel3(b, g, AncestorField, 0); }, Two},
    {"TransitionBeyondTheNet", [](Bytes& b, const Graph& g) { AtLevel3(b, g, TransitionField, 16); }, Two},
    {"UnknownCondition", [](Bytes& b, const Graph& g) { AtLevel3(b, g, ConditionField, 4); }, Two},
    {"MarkerMissing", [](Bytes& b, const Graph& g) { AtLevel3(b, g, GraphRecord::MarkerOffset, 0); }, Two},
    {"TokensBelowOmega", [](Bytes& b, const Graph& g) { AtLevel3(b, g, 12, -2); }, Two},
    {"TokensWhereNoPlaceIs", [](Bytes& b, const Graph& g) { AtLevel3(b, g, GraphRecord::MarkingOffset + 2 * 16, 1); }, Two},
    {"FirstRecordBroken", [](Bytes& b, const Graph&) { SetWord(b, 0, ConditionField, -1); },
     [](const Graph&) { return 0; }},
    {"SecondLevelMissesANode",
     [](Bytes& b, const Graph& g) {
       // Takes out the last record of level 2, the one just before levelStart[3]. The numbers left
       // in level 2 still run on without a gap, yet only level 1 may be kept.
       b.erase(b.begin() + std::ptrdiff_t(g.levelStart[3] * NodeRecordSize) - std::ptrdiff_t(NodeRecordSize),
               b.begin() + std::ptrdiff_t(g.levelStart[3] * NodeRecordSize));
     },
     [](const Graph&) { return 1; }},
};

class ContinueTest : public testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
    ReachBuild(*net, Options()).Run();
    whole.bytes = ReadBytes(Options().GraphFile);
    // Each level gets the index of its first record. Record 0, of level 1, fills two entries, the
    // unused one for level 0 and its own; later records of a known level add nothing.
    for (size_t r = 0; r * NodeRecordSize < whole.bytes.size(); ++r) {
      // This is only the low byte of the level, enough for graphs of up to 255 levels.
      const int level = whole.bytes[r * NodeRecordSize + LevelField];
      while (static_cast<int>(whole.levelStart.size()) <= level) whole.levelStart.push_back(r);
    }
    whole.levelStart.push_back(whole.bytes.size() / NodeRecordSize);
    // The cases change or cut at the second record of level 3, so that level needs at least two.
    ASSERT_GE(whole.levelStart[4] - whole.levelStart[3], 2u);
  }
  ReachBuildOptions Options(bool resume = false) const {
    return {BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), resume};
  }
  TempDir dir;
  std::unique_ptr<NetStructure> net;
  Graph whole;
};

TEST_P(ContinueTest, ResumesFromTheSoundLevelsAndEndsWithTheWholeGraph) {
  Bytes damaged = whole.bytes;
  GetParam().damage(damaged, whole);
  // An empty copy stands for a GraphFile that does not exist, not for one of zero bytes.
  if (damaged.empty()) {
    std::filesystem::remove(Options().GraphFile);
  } else {
    dir.Write("n.grp", damaged);
  }
  const BuildSummary s = ReachBuild(*net, Options(true)).Run();
  EXPECT_TRUE(MadeAGraph(s.Stop));
  EXPECT_EQ(s.ResumedLevels, GetParam().soundLevels(whole)) << s.ResumeProblem;
  EXPECT_TRUE(s.Complete);
  // Comparing all bytes covers both the levels kept and those built again after them.
  EXPECT_EQ(ReadBytes(Options().GraphFile), whole.bytes);
}

INSTANTIATE_TEST_SUITE_P(Damage, ContinueTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinueLimits, ALevelBeyond999IsNotTaken) {
  TempDir dir;
  // One node a level counting down from 1500, so the build ends at the level limit with 999
  // records.
  auto net = ParseNetText("NET 1 1 1500 p1 | |").ValueOr(nullptr);
  const ReachBuildOptions options{BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), true};
  ReachBuild(*net, options).Run();
  Bytes bytes = ReadBytes(options.GraphFile);
  const Bytes limit = bytes;
  bytes.insert(bytes.end(), bytes.end() - std::ptrdiff_t(NodeRecordSize), bytes.end());
  // With one node a level, index 999 is the appended record. It becomes level 1000 and gets node 1
  // of level 999 as its ancestor, so that the level number is what has to be refused.
  SetWord(bytes, 999, LevelField, 1000);
  SetWord(bytes, 999, AncestorField, 1);
  dir.Write("n.grp", bytes);
  const BuildSummary s = ReachBuild(*net, options).Run();
  EXPECT_EQ(s.ResumedLevels, 999);
  EXPECT_EQ(s.Stop, BuildStop::LevelLimit);
  EXPECT_NE(s.ResumeProblem.find("level 1000"), std::string::npos) << s.ResumeProblem;
  // The refused record must also be gone from the file, although the build stops at the limit.
  EXPECT_EQ(ReadBytes(options.GraphFile), limit);
}

}  // namespace

}  // namespace zandorim
