/*
 * Checks the single pass that reads a graph file, draws its nodes and keeps those that can be hit
 * with the pointer. LoadAndDrawGraph returns the kept nodes, sends its calls to the painter and
 * reports through the summary how many records it took and whether the file was damaged. The tests
 * vary the bytes of the file: missing, whole, with skipped levels, out of order, cut short and
 * random.
 */
#include "viewer/LoadAndDrawGraph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GraphRecords.h"
#include "TestFiles.h"
#include "draw/RecordingPainter.h"

namespace zandorim {

namespace {

using testing::ElementsAre;

class LoadAndDrawGraphTest : public testing::Test {
 protected:
  // Painter and summary belong to the fixture, so a test can look at both after the nodes have
  // been returned.
  DrawnNodes Load(const std::vector<uint8_t>& bytes) {
    return LoadAndDrawGraph(dir.Write("net.grp", bytes), painter, &summary);
  }

  TempDir dir;
  RecordingPainter painter;
  GraphReadSummary summary;
};

TEST_F(LoadAndDrawGraphTest, MissingFileHasNoNodesAndDrawsNothing) {
  const DrawnNodes nodes = LoadAndDrawGraph(dir.File("none.grp"), painter, &summary);
  EXPECT_TRUE(nodes.Empty());
  // The pen is chosen before any record is drawn, so this call appears even without a file.
  EXPECT_THAT(painter.Calls, ElementsAre("Pen Thin"));
  EXPECT_EQ(summary.Records, 0u);
}

TEST_F(LoadAndDrawGraphTest, DrawsEveryNodeInReadingOrderAndKeepsItsRecord) {
  const DrawnNodes nodes = Load(GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, -1}),
                                              GraphNode(2, 1, 1, 2, NodeCondition::Exist, {1, 0, -1}),
                                              GraphNode(2, 2, 1, 3, NodeCondition::Hangs, {0, 2, -1})}));
  EXPECT_THAT(painter.Calls,
              ElementsAre("Pen Thin", "FillEllipse 37,62,53,78 LightGrey", "FrameEllipse 37,62,53,78 Black 2,2",
                          "FillEllipse 37,132,53,148 Green", "FrameEllipse 37,132,53,148 Black 2,2",
                          "Line 45,132 45,78", "Text 48,105 t2", "FillEllipse 82,132,98,148 Blue",
                          "FrameEllipse 82,132,98,148 Black 2,2", "Line 90,132 45,78", "Text 70,105 t3"));
  ASSERT_EQ(nodes.Count(), 3);
  // Number 2 of level 2 has its centre at (90, 140), so this finds the third record.
  const DrawnNode* second = nodes.Hit(90, 140);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->X, 90);
  EXPECT_EQ(second->Y, 140);
  EXPECT_EQ(second->ConditionName(), "HANGS");
  EXPECT_EQ(second->Transition, 3);
  EXPECT_EQ(second->Ancestor, 1);
  EXPECT_EQ((std::vector<int16_t>{second->Marking[1], second->Marking[2], second->Marking[3]}),
            (std::vector<int16_t>{0, 2, -1}));
  EXPECT_FALSE(summary.Damaged);
}

TEST_F(LoadAndDrawGraphTest, KeepsOnlyTheNodesThePointerCanReach) {
  std::vector<ReachNode> graph{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (int16_t n = 1; n <= 500; ++n) graph.push_back(GraphNode(2, n, 1, 1, NodeCondition::Exist));
  // Level 26 is below the picture, but its line ends at y 1758 and still shows. The line of level
  // 27 runs from 1882 to 1828, all below 1800, so levels 3 to 26 give 24 lines.
  for (int16_t level = 3; level <= 30; ++level) graph.push_back(GraphNode(level, 1, 1, 1, NodeCondition::Ancestor));
  const DrawnNodes nodes = Load(GraphRecords(graph));
  EXPECT_EQ(summary.Records, graph.size());
  EXPECT_EQ(nodes.Count(), 1 + 100 + 23);  // level 2 numbers 1..100, levels 3..25
  // Every far node of level 2 still draws its line towards the initial node.
  EXPECT_EQ(painter.CallsOf("Line").size(), 500u + 24u);  // levels 3..26 reach into the picture
}

// Levels must not fall from one record to the next, but they may leave gaps: level 3 right after
// level 1 is no damage to the reading, and the node stands at level 3's own height, y 210.
TEST_F(LoadAndDrawGraphTest, LevelsWithoutRecordsAreSkipped) {
  const DrawnNodes nodes = Load(
      GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(3, 1, 1, 1, NodeCondition::Ancestor)}));
  EXPECT_EQ(nodes.Count(), 2);
  EXPECT_NE(nodes.Hit(45, 210), nullptr);
}

// The third record drops from level 2 to level 1. It and the fourth are lost, even though the
// fourth has level 2 again, and the two nodes read before them are kept.
TEST_F(LoadAndDrawGraphTest, RecordOutOfLevelOrderEndsTheReading) {
  const DrawnNodes nodes = Load(
      GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Ancestor),
                    GraphNode(1, 2, 0, 0, NodeCondition::Ancestor), GraphNode(2, 2, 1, 1, NodeCondition::Ancestor)}));
  EXPECT_TRUE(summary.Damaged);
  EXPECT_EQ(summary.Records, 2u);
  EXPECT_EQ(nodes.Count(), 2);
  EXPECT_EQ(nodes.Hit(90, 70), nullptr);
}

// Level 0 lies below the first level, so the reading stops at the very first record and the sound
// level 1 record behind it is not reached.
TEST_F(LoadAndDrawGraphTest, FileNotStartingAtLevelOneEndsAtOnceWhenALowerLevelFollows) {
  Load(GraphRecords({GraphNode(0, 1, 0, 0, NodeCondition::Ancestor), GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)}));
  EXPECT_TRUE(summary.Damaged);
  EXPECT_EQ(summary.Records, 0u);
}

TEST_F(LoadAndDrawGraphTest, PartlyWrittenLastRecordIsNotANode) {
  std::vector<uint8_t> bytes =
      GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Exist)});
  // The last record loses its final 100 bytes, so one whole record remains.
  bytes.resize(bytes.size() - 100);
  const DrawnNodes nodes = Load(bytes);
  EXPECT_EQ(summary.Records, 1u);
  EXPECT_EQ(nodes.Count(), 1);
}

TEST_F(LoadAndDrawGraphTest, GarbageNeverHangsOrCrashes) {
  std::vector<uint8_t> bytes(NodeRecordSize * 50);
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps round by definition, so the bytes are the same on each run. The
  // shift takes bits 16 to 23 of the seed.
  for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  Load(bytes);
  // Fifty records' worth of bytes can never give more than 50 nodes; nothing else about the result
  // is fixed.
  EXPECT_LE(summary.Records, 50u);
}

}  // namespace

}  // namespace zandorim
