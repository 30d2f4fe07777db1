/*
 * Checks the index over a graph file: finding the node at a point, reading back its fields and
 * marking, and drawing the part of the tree that falls in an area. The tests write records to a
 * temporary folder, read them with GraphIndex::Read and compare by record position, which counts
 * from 0. Unlike the fixed picture of 25 levels by 100 numbers, the index also finds nodes far
 * beyond it, here up to level 30 and number 300. The last tests check the text that states the
 * node and level counts.
 */
#include "viewer/GraphIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GraphRecords.h"
#include "TestFiles.h"
#include "draw/RecordingPainter.h"

namespace zandorim {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class GraphIndexTest : public testing::Test {
 protected:
  GraphIndex Read(const std::vector<ReachNode>& nodes) {
    return GraphIndex::Read(dir.Write("net.grp", GraphRecords(nodes)));
  }
  TempDir dir;
};

TEST_F(GraphIndexTest, EveryNodeIsFoundAtItsCentreWithItsMarking) {
  const std::vector<ReachNode> tree = WideAndDeepGraph();
  const GraphIndex index = Read(tree);
  EXPECT_EQ(index.NodeCount(), tree.size());
  EXPECT_EQ(index.LevelCount(), 30);
  EXPECT_EQ(index.MaxLevel(), 30);
  EXPECT_EQ(index.MaxNumber(), 300);
  for (size_t i = 0; i < tree.size(); ++i) {
    const ReachNode& want = tree[i];
    // The centre and two opposite corners of the square are probed, 8 pixels out, the furthest
    // offset that still hits.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-8, -8}, {8, 8}}) {
      const auto hit = index.Hit(NodeX(want.Number) + dx, NodeY(want.Level) + dy);
      ASSERT_TRUE(hit) << "node " << i;
      EXPECT_EQ(*hit, i);
    }
    const auto node = index.Inspect(i);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Level, want.Level);
    EXPECT_EQ(node->Number, want.Number);
    EXPECT_EQ(node->Ancestor, want.Ancestor);
    EXPECT_EQ(node->Transition, want.Transition);
    EXPECT_EQ(node->Condition, static_cast<int16_t>(want.Condition));
    // Places count from 1 in the marking, so slot 0 is left out of the comparison.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(node->Marking[k], want.Marking[k]);
  }
}

TEST_F(GraphIndexTest, PointsBetweenAndBeyondNodesHitNothing) {
  const GraphIndex index = Read(WideAndDeepGraph());
  // Nine pixels is the first offset outside the node's square, first to the right and then below.
  EXPECT_FALSE(index.Hit(NodeX(5) + 9, NodeY(2)));
  EXPECT_FALSE(index.Hit(NodeX(5), NodeY(2) + 9));
  EXPECT_FALSE(index.Hit(NodeX(301), NodeY(2)));   // past the level's last node
  EXPECT_FALSE(index.Hit(NodeX(2), NodeY(3)));     // level 3 has one node
  EXPECT_FALSE(index.Hit(NodeX(1), NodeY(31)));
  EXPECT_FALSE(index.Hit(-1000, -1000));
}

TEST_F(GraphIndexTest, LaterNodeAtTheSamePlaceIsTheOneFound) {
  const GraphIndex index = Read({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Exist),
                                 GraphNode(2, 1, 1, 7, NodeCondition::Hangs)});
  // The result is the record's position in the file: the third record wins over the second at
  // level 2, number 1.
  EXPECT_EQ(index.Hit(NodeX(1), NodeY(2)), 2u);
}

TEST_F(GraphIndexTest, ReadingEndsAtARecordOutOfLevelOrderAndAtAPartRecord) {
  // The third record falls back from level 2 to level 1. Reading stops before it and does not pick
  // up again at the fourth, although level 3 would follow level 2 in order.
  std::vector<uint8_t> bytes = GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor),
                                             GraphNode(2, 1, 1, 1, NodeCondition::Exist),
                                             GraphNode(1, 2, 0, 0, NodeCondition::Exist),
                                             GraphNode(3, 1, 1, 1, NodeCondition::Exist)});
  EXPECT_EQ(GraphIndex::Read(dir.Write("damaged.grp", bytes)).NodeCount(), 2u);
  // One whole record and 100 bytes of the next remain, and the part record does not count as a
  // node.
  bytes.resize(NodeRecordSize + 100);
  EXPECT_EQ(GraphIndex::Read(dir.Write("cut.grp", bytes)).NodeCount(), 1u);
  // A missing file gives an empty index, on which Hit and Inspect answer with nothing.
  const GraphIndex none = GraphIndex::Read(dir.File("none.grp"));
  EXPECT_EQ(none.NodeCount(), 0u);
  EXPECT_FALSE(none.Hit(NodeX(1), NodeY(1)));
  EXPECT_FALSE(none.Inspect(0));
  EXPECT_EQ(GraphIndex::Read(dir.Path().string()).NodeCount(), 0u);  // a folder is no GraphFile
}

TEST_F(GraphIndexTest, AreaDrawsTheNodesThatReachIntoItInReadingOrder) {
  const GraphIndex index = Read(WideAndDeepGraph());
  // Round node 200 of level 2: its circle, its own line and label, and the lines of its
  // neighbours, which run across the area to the initial node.
  RecordingPainter painter;
  // The area spans x 8980 to 9020 and y 120 to 160. The circle of node 201 begins at x 9037 and so
  // stays out, while its line to the initial node may still cross the area.
  index.Draw(painter, {NodeX(200) - 20, NodeY(2) - 20, NodeX(200) + 20, NodeY(2) + 20});
  EXPECT_THAT(painter.Calls, Contains("FillEllipse 8992,132,9008,148 Green"));
  EXPECT_THAT(painter.Calls, Contains("Line 9000,132 45,78"));
  EXPECT_THAT(painter.Calls, Not(Contains("FillEllipse 37,62,53,78 LightGrey")));
  EXPECT_THAT(painter.Calls, Not(Contains("FillEllipse 9037,132,9053,148 Blue")));

  // Far down the chain: level 30 alone, with its line up to level 29.
  RecordingPainter deep;
  // The area begins at y 2095. The level's circle spans y 2092 to 2108 and reaches in, but its
  // line runs from 2092 up to 2038 and ends above the area, so the expected calls hold the circle
  // alone.
  index.Draw(deep, {0, NodeY(30) - 5, 200, NodeY(30) + 20});
  EXPECT_THAT(deep.Calls, ElementsAre("Pen Thin", "FillEllipse 37,2092,53,2108 Red", "FrameEllipse 37,2092,53,2108 Black 2,2"));
}

struct CountCase {
  uint64_t nodes;
  int levels;
  const char* text;
};

class GraphCountTextTest : public testing::TestWithParam<CountCase> {};

// Nodes and levels are worded and grouped independently: a count of 1 drops the plural s, 0 keeps
// it, and from 1,000 on a comma parts the thousands.
TEST_P(GraphCountTextTest, GroupsThousandsAndCountsInTheSingular) {
  EXPECT_EQ(GraphCountText(GetParam().nodes, GetParam().levels), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, GraphCountTextTest,
                         testing::Values(CountCase{0, 0, "0 nodes, 0 levels"}, CountCase{1, 1, "1 node, 1 level"},
                                         CountCase{945, 7, "945 nodes, 7 levels"},
                                         CountCase{459273, 10, "459,273 nodes, 10 levels"},
                                         CountCase{1000, 1000, "1,000 nodes, 1,000 levels"}));

}  // namespace

}  // namespace zandorim
