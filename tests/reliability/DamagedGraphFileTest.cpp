// Continue on a damaged GraphFile: it resumes from the sound levels before the damage, drops
// the rest and ends with the bytes of a build that was never damaged. These are the lies the
// reachability tests leave out: negative and extreme fields, ancestors that are closed or
// out of order, slots at the edges of the record, levels after the last, files of garbage.

#include <gtest/gtest.h>


#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

// The producer-consumer example: 21 records in levels 1 to 10, by record index
//   0 | 1 | 2 | 3 4 | 5 6 7 8 | 9 10 11 12 | 13 14 15 | 16 17 | 18 19 | 20
// Level 5 holds two open nodes and two EXIST nodes; level 6 descends from the open ones as
// ancestors 1, 1, 2, 2.
constexpr const char* kNet = "NET 6 4 1 0 0 2 1 0  p1 | p2 |  p2 p4 | p1 p3 |  p3 p5 | p6 p4 |  p6 | p5 |";

enum Field : size_t {
  Transition = GraphRecord::TransitionOffset,
  Condition = GraphRecord::ConditionOffset,
  Ancestor = GraphRecord::AncestorOffset,
  Level = GraphRecord::LevelOffset,
  Number = GraphRecord::NumberOffset,
  Marker = GraphRecord::MarkerOffset
};
constexpr size_t Slot(int k) { return GraphRecord::MarkingOffset + 2 * size_t(k); }

struct DamageCase {
  const char* name;
  size_t record;
  size_t offset;
  int16_t value;
  int resumed;  // the levels Continue keeps
};

const DamageCase kDamage[] = {
    {"LevelSkippedAtTheStartOfALevel", 9, Level, 7, 4},  // the level before may be cut short
    {"LevelNegative", 16, Level, -3, 6},
    {"NumberNegative", 10, Number, -2, 5},
    {"AncestorNegative", 10, Ancestor, -1, 5},
    {"AncestorHuge", 10, Ancestor, 32767, 5},
    {"AncestorThatIsNotOpen", 10, Ancestor, 3, 5},
    {"AncestorsDescending", 12, Ancestor, 1, 5},
    {"AncestorOfTheInitialNode", 0, Ancestor, 1, 0},
    {"TransitionNegative", 10, Transition, -1, 5},
    {"ConditionNegative", 10, Condition, -1, 5},
    {"TokensInSlotZero", 10, Slot(0), 1, 5},
    {"TokensInTheLastSlot", 20, Slot(999), -1, 9},
};

class DamagedGraphFile : public testing::Test {
 protected:
  DamagedGraphFile() : net(ParseNetText(kNet).ValueOr(nullptr)) {
    const BuildSummary summary = ReachBuild(*net, Options("whole", false)).Run();
    EXPECT_TRUE(summary.Complete);
    whole = ReadBytes(Options("whole", false).GraphFile);
  }

  ReachBuildOptions Options(const std::string& name, bool resume) const {
    return {BuildMode::Entire, 0, dir.File(name + ".grp"), dir.File(name + ".lph"), resume};
  }

  // Continue on the bytes; they end as the undamaged file, and the summary says how.
  BuildSummary Continue(const std::vector<uint8_t>& bytes) {
    const ReachBuildOptions options = Options("damaged", true);
    dir.Write("damaged.grp", bytes);
    const BuildSummary summary = ReachBuild(*net, options).Run();
    EXPECT_TRUE(MadeAGraph(summary.Stop));
    EXPECT_TRUE(summary.Complete);
    EXPECT_EQ(ReadBytes(options.GraphFile), whole);
    return summary;
  }

  static void Put(std::vector<uint8_t>& bytes, size_t record, size_t offset, int16_t value) {
    const size_t at = record * NodeRecordSize + offset;
    bytes[at] = uint8_t(value & 0xff);
    bytes[at + 1] = uint8_t((value >> 8) & 0xff);
  }

  TempDir dir;
  std::unique_ptr<NetStructure> net;
  std::vector<uint8_t> whole;
};

class DamagedRecord : public DamagedGraphFile, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRecord, ResumesFromTheLevelsBeforeIt) {
  const DamageCase& c = GetParam();
  ASSERT_EQ(whole.size(), 21 * NodeRecordSize);
  std::vector<uint8_t> bytes = whole;
  Put(bytes, c.record, c.offset, c.value);
  const BuildSummary summary = Continue(bytes);
  EXPECT_EQ(summary.ResumedLevels, c.resumed);
  EXPECT_NE(summary.ResumeProblem, "");
}

INSTANTIATE_TEST_SUITE_P(Lies, DamagedRecord, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedGraphFile, LevelsBeyondWhatGenerationGivesAreDropped) {
  // One node more in the last level, numbered on.
  std::vector<uint8_t> longer = whole;
  longer.insert(longer.end(), whole.end() - std::ptrdiff_t(NodeRecordSize), whole.end());
  Put(longer, 21, Number, 2);
  EXPECT_EQ(Continue(longer).ResumedLevels, 9);

  // A level after the last, whose ancestor is closed: the graph was complete.
  std::vector<uint8_t> after = whole;
  after.insert(after.end(), whole.end() - std::ptrdiff_t(NodeRecordSize), whole.end());
  Put(after, 21, Level, 11);
  Put(after, 21, Number, 1);
  Put(after, 21, Ancestor, 1);
  EXPECT_EQ(Continue(after).ResumedLevels, 10);
}

TEST_F(DamagedGraphFile, FilesWithoutASoundFirstLevelBuildAfresh) {
  EXPECT_EQ(Continue({}).ResumedLevels, 0);  // a file that is there but empty
  EXPECT_EQ(Continue(std::vector<uint8_t>(NodeRecordSize - 1, 0)).ResumedLevels, 0);
  EXPECT_EQ(Continue(std::vector<uint8_t>(3 * NodeRecordSize, 0xff)).ResumedLevels, 0);
  std::vector<uint8_t> twoFirsts(whole.begin(), whole.begin() + std::ptrdiff_t(NodeRecordSize));
  twoFirsts.insert(twoFirsts.end(), twoFirsts.begin(), twoFirsts.end());
  Put(twoFirsts, 1, Number, 2);
  EXPECT_EQ(Continue(twoFirsts).ResumedLevels, 0);
}

}  // namespace

}  // namespace zandorim
