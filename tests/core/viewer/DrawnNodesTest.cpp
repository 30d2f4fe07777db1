/*
 * Checks the store of drawn nodes that turns a point of the picture back into the node drawn
 * there. Each test fills a DrawnNodes through Add and then asks Hit with pixel coordinates.
 * Centres lie 45 pixels apart across and 70 down, so number 3 of level 2 sits at (135, 140).
 */
#include "viewer/DrawnNodes.h"

#include <gtest/gtest.h>

#include "viewer/GraphPicture.h"

namespace zandorim {

namespace {

// X and Y are derived from number and level, so a node built here cannot stand at a place that
// disagrees with its own numbers.
DrawnNode Node(int level, int number, int16_t transition = 0) {
  DrawnNode node;
  node.Level = static_cast<int16_t>(level);
  node.Number = static_cast<int16_t>(number);
  node.Transition = transition;
  node.X = NodeX(number);
  node.Y = NodeY(level);
  return node;
}

struct HitCase {
  const char* name;
  int dx, dy;
  bool hits;
};

class HitSquareTest : public testing::TestWithParam<HitCase> {};

// Seventeen is 8 + 1 + 8: a point up to 8 pixels from the centre on both axes hits, corners
// included, and 9 on either axis misses.
TEST_P(HitSquareTest, SquareOfSeventeenPixelsRoundTheCentre) {
  DrawnNodes nodes;
  nodes.Add(Node(2, 3));  // centre (135, 140)
  const HitCase& c = GetParam();
  const DrawnNode* hit = nodes.Hit(135 + c.dx, 140 + c.dy);
  EXPECT_EQ(hit != nullptr, c.hits);
  if (hit) {
    EXPECT_EQ(hit->Number, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, HitSquareTest,
                         testing::Values(HitCase{"Centre", 0, 0, true}, HitCase{"EightRightEightDown", 8, 8, true},
                                         HitCase{"EightLeftEightUp", -8, -8, true},
                                         HitCase{"NineRight", 9, 0, false}, HitCase{"NineLeft", -9, 0, false},
                                         HitCase{"NineDown", 0, 9, false}, HitCase{"NineUp", 0, -9, false},
                                         HitCase{"EightRightNineDown", 8, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawnNodes, EveryNodeOfThePictureIsFoundAtItsCentre) {
  DrawnNodes nodes;
  for (int level = 1; level <= 25; ++level)
    for (int number = 1; number <= 100; ++number) ASSERT_TRUE(nodes.Add(Node(level, number)));
  EXPECT_EQ(nodes.Count(), 2500);
  for (int level = 1; level <= 25; ++level)
    for (int number = 1; number <= 100; ++number) {
      // The centre of number 100 lies on the right edge, which no longer belongs to the picture,
      // so that column is probed one pixel further left.
      const DrawnNode* hit = nodes.Hit(NodeX(number) - (number == 100 ? 1 : 0), NodeY(level));
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->Level, level);
      EXPECT_EQ(hit->Number, number);
    }
}

// A refused node makes Add return false and leaves the count alone; level 25 with number 100 is
// the last place accepted.
TEST(DrawnNodes, NodesOutsideThePictureAreNotKept) {
  DrawnNodes nodes;
  EXPECT_FALSE(nodes.Add(Node(26, 1)));
  EXPECT_FALSE(nodes.Add(Node(1, 101)));
  EXPECT_FALSE(nodes.Add(Node(3, -1)));
  EXPECT_TRUE(nodes.Add(Node(25, 100)));
  EXPECT_EQ(nodes.Count(), 1);
}

TEST(DrawnNodes, PointsOutsideThePictureHitNothing) {
  DrawnNodes nodes;
  nodes.Add(Node(25, 100));  // centre (4500, 1750): its square reaches past the right edge
  EXPECT_NE(nodes.Hit(GraphPictureWidth - 1, 1750), nullptr);
  // This point is still within 8 pixels of the node's centre, yet the bound of the picture wins
  // over the node's square.
  EXPECT_EQ(nodes.Hit(GraphPictureWidth, 1750), nullptr);
  EXPECT_EQ(nodes.Hit(-1, 70), nullptr);
}

TEST(DrawnNodes, LaterNodeAtTheSamePlaceIsTheOneFound) {
  DrawnNodes nodes;
  nodes.Add(Node(2, 1, 5));
  nodes.Add(Node(2, 1, 6));
  // The second Add replaces the first node, so the count stays at 1.
  EXPECT_EQ(nodes.Count(), 1);
  EXPECT_EQ(nodes.Hit(45, 140)->Transition, 6);
}

TEST(DrawnNodes, EmptyPictureBetweenNodesHitsNothing) {
  DrawnNodes nodes;
  nodes.Add(Node(1, 1));
  nodes.Add(Node(1, 2));
  // The squares round x 45 and x 90 end at 53 and begin at 82, which leaves 67 free; y 105 lies as
  // far from the row at 70 as from the next one.
  EXPECT_EQ(nodes.Hit(67, 70), nullptr);
  EXPECT_EQ(nodes.Hit(45, 105), nullptr);
  EXPECT_EQ(nodes.Hit(0, 0), nullptr);
}

}  // namespace

}  // namespace zandorim
