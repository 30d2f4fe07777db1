/*
 * Tests the model without session or canvas, by calling its operations directly and then comparing
 * its two halves: the array of picture elements and the net with its places and arcs. Vertices
 * carry numbers from 1 within their kind, while edges find their vertices by coordinates. Each
 * operation must keep both halves in step, also where picture and net disagree. Spacing between
 * vertices is not checked at this level.
 */
#include <gtest/gtest.h>

#include "NodeNames.h"

#include <vector>

#include "editor/GraphModel.h"

namespace zandorim {

namespace {

class GraphModelTest : public testing::Test {
 protected:
  GraphModelTest() { model.StartNewNet(); }
  NetStructure& net() { return *model.CurrentNet; }
  TPointArray& elements() { return *model.GraphElements; }

  GraphModel model;
};

TEST_F(GraphModelTest, FirstPositionStartsTheNet) {
  // Set to 0 first, so that the 1 expected below can only come from adding the vertex.
  net().OwnsLists = 0;
  ASSERT_TRUE(model.AddVertex(100, 60, KindPosition));
  EXPECT_EQ(elements()[0], (TPoint{100, 60, -1, -1, KindPosition, 1, 0}));
  EXPECT_EQ(NodeNames(net().Places), NameList{"p1"});
  EXPECT_EQ(net().Places[0].Value, 0);
  EXPECT_EQ(net().PlaceCount, 1);
  EXPECT_EQ(net().OwnsLists, 1);
  EXPECT_TRUE(model.NetExists);
}

TEST_F(GraphModelTest, EdgesRegisterArcsBetweenTheirVertices) {
  model.AddVertex(50, 50, KindPosition);     // p1
  model.AddVertex(150, 50, KindTransition);  // t1
  model.AddVertex(250, 50, KindTransition);  // t2
  // Arguments run from source to destination, but the element stores the destination first, as the
  // comparison below shows. Inputs and Outputs are indexed by the transition's number, and a
  // repeated edge gives a repeated entry.
  model.AddEdge(KindPlaceToTransition, 50, 50, 150, 50);
  model.AddEdge(KindPlaceToTransition, 50, 50, 150, 50);
  model.AddEdge(KindTransitionToPlace, 250, 50, 50, 50);
  EXPECT_EQ(elements()[3], elements()[4]);
  EXPECT_EQ(elements()[3], (TPoint{150, 50, 50, 50, KindPlaceToTransition, 0, 0}));
  EXPECT_EQ(NodeNames(net().Inputs[1]), (NameList{"p1", "p1"}));
  EXPECT_TRUE(net().Inputs[2].empty());
  EXPECT_EQ(NodeNames(net().Outputs[2]), NameList{"p1"});
  EXPECT_EQ(elements()[5], (TPoint{50, 50, 250, 50, KindTransitionToPlace, 0, 0}));
}

TEST_F(GraphModelTest, EdgeWithoutVerticesAtItsEndsRegistersNothing) {
  model.AddVertex(50, 50, KindPosition);
  model.AddVertex(150, 50, KindTransition);
  // One pixel off is enough to miss: ends are matched exactly here, without the tolerance that
  // clicks have. The three edges still enter the picture, which makes 2 + 3 = 5 elements.
  model.AddEdge(KindPlaceToTransition, 51, 50, 150, 50);  // no position at the source
  model.AddEdge(KindTransitionToPlace, 150, 50, 50, 51);  // no position at the destination
  model.AddEdge(KindPlaceToTransition, 150, 50, 50, 50);  // ends of the wrong kinds
  EXPECT_EQ(elements().size(), 5u);
  EXPECT_TRUE(net().Inputs[1].empty());
  EXPECT_TRUE(net().Outputs[1].empty());
}

TEST_F(GraphModelTest, EdgeToAVertexWhoseNumberNamesNothingRegistersNothing) {
  // A picture that disagrees with its net: transition number 9 of a net of one transition.
  model.AddVertex(50, 50, KindPosition);
  model.AddVertex(150, 50, KindTransition);
  elements()[1].Number = 9;
  model.AddEdge(KindPlaceToTransition, 50, 50, 150, 50);
  // Looks through all lists, since an arc filed under a wrong number would not show in Inputs[1].
  for (const NetList& list : net().Inputs) EXPECT_TRUE(list.empty());
}

TEST_F(GraphModelTest, DeletingAPositionRenumbersInArrayOrder) {
  model.AddVertex(50, 50, KindPosition);
  model.AddVertex(100, 50, KindPosition);
  model.AddVertex(150, 50, KindPosition);
  model.AddVertex(100, 150, KindTransition);
  model.AddEdge(KindPlaceToTransition, 100, 50, 100, 150);  // p2 -> t1
  model.AddEdge(KindPlaceToTransition, 150, 50, 100, 150);  // p3 -> t1
  // The first argument is the index in the element array, not the number: index 2 is p3.
  model.SetMarking(2, 7);
  // The click hits p2 and the edge leaving it.
  model.DeleteElements([](const TPoint& e) { return (e.X1 == 100 && e.Y1 == 50) || (e.X2 == 100 && e.Y2 == 50); });
  ASSERT_EQ(elements().size(), 4u);
  EXPECT_EQ(elements()[0].Number, 1);
  EXPECT_EQ(elements()[1].Number, 2);
  EXPECT_EQ(elements()[1].X1, 150);
  EXPECT_EQ(elements()[2].Number, 1);  // the transition
  EXPECT_EQ(elements()[3].Number, 0);  // the edge keeps 0
  EXPECT_EQ(net().PlaceCount, 2);
  EXPECT_EQ(NodeNames(net().Places), (NameList{"p1", "p2"}));
  EXPECT_EQ(net().Places[1].Value, 7);  // the old p3's marking moved with it
  EXPECT_EQ(NodeNames(net().Inputs[1]), NameList{"p2"});
}

TEST_F(GraphModelTest, DeletingATransitionDropsItsArcs) {
  model.AddVertex(50, 50, KindPosition);
  model.AddVertex(100, 50, KindTransition);
  model.AddVertex(150, 50, KindTransition);
  model.AddEdge(KindPlaceToTransition, 50, 50, 100, 50);
  model.AddEdge(KindPlaceToTransition, 50, 50, 150, 50);
  // Matches the transition alone, so the edge to it stays in the picture with no vertex at its
  // end. That edge must yield no arc. The old t2 becomes number 1, and its single arc moves from
  // Inputs[2] to Inputs[1].
  model.DeleteElements([](const TPoint& e) { return e.Kind == KindTransition && e.X1 == 100; });
  EXPECT_EQ(net().TransitionCount, 1);
  EXPECT_EQ(NodeNames(net().Inputs[1]), NameList{"p1"});
  EXPECT_TRUE(net().Inputs[2].empty());
  EXPECT_EQ(elements()[1].Number, 1);
}

TEST_F(GraphModelTest, MarkingGoesToTheElementAndItsPlaceNode) {
  model.AddVertex(50, 50, KindPosition);
  model.SetMarking(0, -1);
  EXPECT_EQ(elements()[0].Value, -1);
  EXPECT_EQ(net().Places[0].Value, -1);
  // A position whose number names no place changes only in the picture.
  elements()[0].Number = 5;
  model.SetMarking(0, 3);
  EXPECT_EQ(elements()[0].Value, 3);
  EXPECT_EQ(net().Places[0].Value, -1);
}

// One edge leaves the moved position and one enters it, so the new point must appear as the second
// point of the first and as the first point of the other. The arcs in the net are unaffected.
TEST_F(GraphModelTest, MovingAVertexTakesItsEdgeEndsAlong) {
  model.AddVertex(50, 50, KindPosition);
  model.AddVertex(150, 50, KindTransition);
  model.AddEdge(KindPlaceToTransition, 50, 50, 150, 50);
  model.AddEdge(KindTransitionToPlace, 150, 50, 50, 50);
  model.MoveVertex(0, 70, 90);
  EXPECT_EQ(elements()[0], (TPoint{70, 90, -1, -1, KindPosition, 1, 0}));
  EXPECT_EQ(elements()[2], (TPoint{150, 50, 70, 90, KindPlaceToTransition, 0, 0}));
  EXPECT_EQ(elements()[3], (TPoint{70, 90, 150, 50, KindTransitionToPlace, 0, 0}));
  EXPECT_EQ(NodeNames(net().Inputs[1]), NameList{"p1"});
}

TEST_F(GraphModelTest, TurningGoesRoundTheFourAngles) {
  model.AddVertex(150, 50, KindTransition);
  std::vector<int16_t> angles;
  for (int i = 0; i < 4; ++i) {
    model.TurnTransition(0);
    angles.push_back(elements()[0].Value);
  }
  EXPECT_EQ(angles, (std::vector<int16_t>{45, 90, 135, 0}));
  // An angle outside the four steps is left as it is, not rounded to the nearest.
  elements()[0].Value = 30;
  model.TurnTransition(0);
  EXPECT_EQ(elements()[0].Value, 30);
  // Only transitions turn: a position keeps its marking.
  model.AddVertex(50, 50, KindPosition);
  model.TurnTransition(1);
  EXPECT_EQ(elements()[1].Value, 0);
}

// The limit holds for each kind: after 1000 positions the next is refused and leaves both halves
// untouched, yet a transition at the very same point is accepted. The positions stand one pixel
// apart, which the model allows.
TEST_F(GraphModelTest, TheThousandAndFirstVertexIsRefused) {
  for (int i = 0; i < MaxNetNodes; ++i) ASSERT_TRUE(model.AddVertex(static_cast<int16_t>(22 + i), 22, KindPosition));
  EXPECT_FALSE(model.AddVertex(30, 300, KindPosition));
  EXPECT_EQ(net().PlaceCount, MaxNetNodes);
  EXPECT_EQ(elements().size(), static_cast<size_t>(MaxNetNodes));
  EXPECT_EQ(net().Places.back().Name, "p1000");
  EXPECT_TRUE(model.AddVertex(30, 300, KindTransition));
}

}  // namespace

}  // namespace zandorim
