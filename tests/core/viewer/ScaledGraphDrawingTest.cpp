#include "viewer/ScaledGraphDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "GraphRecords.h"
#include "TestFiles.h"
#include "draw/RecordingPainter.h"

namespace zandorim {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The initial node over one level of the conditions given, numbered from 1, all its children.
std::vector<ReachNode> OneWideLevel(const std::vector<NodeCondition>& conditions) {
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (size_t n = 1; n <= conditions.size(); ++n)
    nodes.push_back(GraphNode(2, static_cast<int16_t>(n), 1, 1, conditions[n - 1]));
  return nodes;
}

class ScaledGraphDrawingTest : public testing::Test {
 protected:
  const GraphIndex& Read(const std::vector<ReachNode>& nodes) {
    index = GraphIndex::Read(dir.Write("net.grp", GraphRecords(nodes)));
    return index;
  }
  std::vector<std::string> Draw(GraphScale scale, PictureBox area) {
    RecordingPainter painter;
    DrawGraphAtScale(painter, index, scale, area);
    return painter.Calls;
  }
  // The band's calls for one pixel column.
  std::vector<std::string> Column(const std::vector<std::string>& calls, int x) {
    std::vector<std::string> column;
    const std::string prefix = "FillBox " + std::to_string(x) + ",";
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) column.push_back(call);
    return column;
  }

  TempDir dir;
  GraphIndex index;
};

TEST_F(ScaledGraphDrawingTest, SmallMarksAreSquaresInTheStrongColoursAndBigOnesFramedCircles) {
  Read(OneWideLevel({NodeCondition::Ancestor, NodeCondition::Exist, NodeCondition::Hangs, NodeCondition::Unbound}));
  // A quarter: marks of 4 pixels; the initial node at (11, 17), level 2 at y 35.
  const auto quarter = Draw({0.25, 0.25}, {0, 0, 100, 100});
  EXPECT_THAT(quarter, Contains("FillBox 9,15,13,19 MarkGrey"));
  EXPECT_THAT(quarter, Contains("FillBox 9,33,13,37 MarkGrey"));
  EXPECT_THAT(quarter, Contains("FillBox 20,33,24,37 MarkGreen"));
  EXPECT_THAT(quarter, Contains("FillBox 31,33,35,37 Blue"));
  EXPECT_THAT(quarter, Contains("FillBox 43,33,47,37 Red"));
  EXPECT_THAT(quarter, Contains("Line 22,33 11,19"));  // grey, from the mark's top to the parent's bottom
  // A half: marks of 8 pixels, circles in the colours of normal size with a thin frame.
  const auto half = Draw({0.5, 0.5}, {0, 0, 200, 200});
  EXPECT_THAT(half, Contains("FillEllipse 41,66,49,74 Green"));
  EXPECT_THAT(half, Contains("FrameEllipse 41,66,49,74 Black 1,1"));
  EXPECT_THAT(half, Contains("FillEllipse 18,31,26,39 LightGrey"));
  EXPECT_THAT(half, Contains("Pen Grey"));
}

TEST_F(ScaledGraphDrawingTest, ABandColumnIsSplitByTheSharesOfItsNodes) {
  std::vector<NodeCondition> conditions(40, NodeCondition::Exist);
  std::fill(conditions.begin(), conditions.begin() + 10, NodeCondition::Ancestor);
  Read(OneWideLevel(conditions));
  // 45 / 256 pixels a node: column 1 holds nodes 6..11 (five ANCESTOR, one EXIST), column 2
  // nodes 12..17. The band of level 2 is 16 rows from y 132.
  const auto calls = Draw({1.0 / 256, 1}, {0, 0, 20, 200});
  EXPECT_THAT(Column(calls, 1), ElementsAre("FillBox 1,132,2,145 MarkGrey", "FillBox 1,145,2,148 MarkGreen"));
  EXPECT_THAT(Column(calls, 2), ElementsAre("FillBox 2,132,3,148 MarkGreen"));
  EXPECT_THAT(Column(calls, 8), IsEmpty());  // past the last node
  EXPECT_THAT(calls, Not(Contains(testing::StartsWith("Line"))));
}

TEST_F(ScaledGraphDrawingTest, ARareConditionKeepsARowOfItsColumn) {
  std::vector<NodeCondition> conditions(300, NodeCondition::Exist);
  conditions[99] = NodeCondition::Unbound;  // node 100
  conditions[150] = NodeCondition::Hangs;   // node 151
  Read(OneWideLevel(conditions));
  // About 91 nodes a column: column 1 holds nodes 92..182, among them one HANGS and one UNBOUND.
  const auto calls = Draw({1.0 / 4096, 1}, {0, 0, 10, 200});
  EXPECT_THAT(Column(calls, 1),
              ElementsAre("FillBox 1,132,2,146 MarkGreen", "FillBox 1,146,2,147 Blue", "FillBox 1,147,2,148 Red"));
  EXPECT_THAT(Column(calls, 0), ElementsAre("FillBox 0,132,1,148 MarkGreen"));
  // Level 1 is one node: a mark, not a band.
  EXPECT_THAT(calls, Contains("FillBox -1,69,2,72 MarkGrey"));
}

TEST_F(ScaledGraphDrawingTest, LabelsAppearOnlyWhereTheyTouchNothing) {
  Read(WideAndDeepGraph());
  // Half size: level 2's labels lie 11 pixels apart and would touch; each chain node's label
  // has its row to itself.
  const auto half = Draw({0.5, 0.5}, {0, 0, 4000, 1200});
  std::vector<std::string> texts;
  for (const std::string& call : half)
    if (call.rfind("Text", 0) == 0) texts.push_back(call.substr(call.rfind(' ') + 1));
  // Level 3's line runs to node 250 of level 2, far flatter than 1 in 32: it is left out with
  // its label.
  std::vector<std::string> chain;
  for (int level = 4; level <= 30; ++level) chain.push_back("t" + std::to_string(level));
  EXPECT_EQ(texts, chain);
  EXPECT_THAT(half, Contains("Line 22,136 22,109"));       // level 4 to level 3, straight down
  EXPECT_THAT(half, Not(Contains("Line 22,101 5625,74")));  // level 3 to node 250
  // A quarter: levels 17 pixels apart leave no room for a 16-pixel label between the marks.
  for (const std::string& call : Draw({0.25, 0.25}, {0, 0, 4000, 1200})) EXPECT_NE(call.rfind("Text", 0), 0u) << call;
}

TEST_F(ScaledGraphDrawingTest, DrawsOnlyWhatReachesTheArea) {
  Read(WideAndDeepGraph());
  // Level 2 at a quarter: nodes 11.25 pixels apart; the area holds nodes 90..100.
  const auto calls = Draw({0.25, 0.25}, {1010, 30, 1125, 40});
  int marks = 0;
  for (const std::string& call : calls) marks += call.rfind("FillBox", 0) == 0;
  EXPECT_GE(marks, 10);
  EXPECT_LE(marks, 13);
}

TEST_F(ScaledGraphDrawingTest, LevelsOnOneRowDrawOnlyTheMarksThatShow) {
  // Levels 0.21 pixels apart share row 0: the initial node and level 2 lie under level 3's
  // marks (as wide or wider, drawn later) and are not drawn; no line has rows to run in.
  Read({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Exist),
        GraphNode(2, 2, 1, 1, NodeCondition::Exist), GraphNode(3, 1, 1, 1, NodeCondition::Hangs),
        GraphNode(3, 2, 1, 1, NodeCondition::Hangs), GraphNode(3, 3, 2, 1, NodeCondition::Unbound)});
  EXPECT_THAT(Draw({0.2, 0.003}, {0, 0, 100, 10}),
              ElementsAre("Pen Grey", "FillBox 9,0,10,1 Blue", "FillBox 18,0,19,1 Blue", "FillBox 27,0,28,1 Red"));
  // A narrower level after a wider one hides nothing.
  Read({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 1, 1, 1, NodeCondition::Exist),
        GraphNode(2, 2, 1, 1, NodeCondition::Exist), GraphNode(3, 1, 1, 1, NodeCondition::Hangs)});
  EXPECT_THAT(Draw({0.2, 0.003}, {0, 0, 100, 10}),
              ElementsAre("Pen Grey", "FillBox 9,0,10,1 MarkGreen", "FillBox 18,0,19,1 MarkGreen", "FillBox 9,0,10,1 Blue"));
}

TEST_F(ScaledGraphDrawingTest, ADamagedLevelIsDrawnAndHitNodeByNodeAtEveryScale) {
  // Level 2 out of number order, with a negative and a repeated number and a parent far off.
  Read({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor), GraphNode(2, 5, 1, 1, NodeCondition::Exist),
        GraphNode(2, 2, 1, 2, NodeCondition::Hangs), GraphNode(2, -3, 30000, 3, NodeCondition::Unbound),
        GraphNode(2, 2, 1, 4, static_cast<NodeCondition>(7)), GraphNode(3, 1, 5, 1, NodeCondition::Exist)});
  ASSERT_FALSE(index.Levels()[1].Ordered);
  for (const GraphScale scale : {GraphScale{0.5, 0.5}, GraphScale{0.1, 0.25}, GraphScale{1.0 / 64, 0.25}, GraphScale{0.001, 1}}) {
    const ScaledLayout layout(scale);
    const auto calls = Draw(scale, {-50, 0, 400, 300});
    EXPECT_FALSE(layout.AsBand(index.Levels()[1]));
    // Each node of level 2 is found at its own centre; of the two numbered 2, the later.
    for (const auto& [number, node] : {std::pair{5, 1}, {2, 4}}) {
      const auto hit = HitAtScale(index, scale, layout.CentreX(number), layout.CentreY(2));
      if (layout.PitchX >= 4) {
        ASSERT_TRUE(hit) << scale.X << " number " << number;
        EXPECT_EQ(*hit, static_cast<uint64_t>(node)) << scale.X << " number " << number;
      }
    }
    for (int64_t x = -20; x < 300; x += 7)
      for (int64_t y = 0; y < 200; y += 3)
        if (const auto hit = HitAtScale(index, scale, x, y)) {
          EXPECT_LT(*hit, index.NodeCount());
        }
  }
}

struct HitCase {
  const char* name;
  GraphScale scale;
};

class HitAtScaleTest : public ScaledGraphDrawingTest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitAtScaleTest, FindsEveryNodeAtItsPlace) {
  const std::vector<ReachNode> tree = WideAndDeepGraph();
  Read(tree);
  const GraphScale scale = GetParam().scale;
  const ScaledLayout layout(scale);
  for (size_t i = 0; i < tree.size(); ++i) {
    const int64_t x = scale.Enlarges() ? static_cast<int64_t>(NodeX(tree[i].Number) * scale.X) : layout.CentreX(tree[i].Number);
    const int64_t y = scale.Enlarges() ? static_cast<int64_t>(NodeY(tree[i].Level) * scale.Y) : layout.CentreY(tree[i].Level);
    const auto hit = HitAtScale(index, scale, x, y);
    ASSERT_TRUE(hit) << "node " << i;
    if (layout.AsBand(index.Levels()[static_cast<size_t>(tree[i].Level - 1)])) {
      // In a band the column's middle node: on the level, centred within a pixel of the point.
      EXPECT_EQ(index.Node(*hit).Level, tree[i].Level);
      EXPECT_LE(std::abs(layout.CentreX(index.Node(*hit).Number) - x), 1) << "node " << i;
    } else {
      EXPECT_EQ(*hit, i);
    }
  }
  // Between levels there is nothing.
  const int64_t between = scale.Enlarges() ? static_cast<int64_t>(105 * scale.Y) : (layout.CentreY(1) + layout.CentreY(2)) / 2;
  EXPECT_FALSE(HitAtScale(index, scale, layout.CentreX(1), between));
}

INSTANTIATE_TEST_SUITE_P(Scales, HitAtScaleTest,
                         testing::Values(HitCase{"Normal", {1, 1}}, HitCase{"Twice", {2, 2}},
                                         HitCase{"Half", {0.5, 0.5}}, HitCase{"Quarter", {0.25, 0.25}},
                                         HitCase{"SmallMarks", {0.1, 0.25}}, HitCase{"Bands", {1.0 / 64, 0.25}},
                                         HitCase{"FitOfAWideTree", {0.001, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
