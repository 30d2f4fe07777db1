/*
 * Runs the editor session against a fake canvas and checks three things after each gesture: the
 * picture's elements, the net behind them, and the drawing calls. Clicks go through the session,
 * which reads the current tool mode, changes the model and then draws either a small part or the
 * whole picture. The expected call lists fix coordinates and order, so a change in drawing shows
 * up here. Tests that ask what one gesture drew clear the recorded calls just before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analytic/AnalyticText.h"
#include "draw/RecordingPainter.h"
#include "SessionFixture.h"

namespace zandorim {

namespace {

using Calls = std::vector<std::string>;

class EditorSessionTest : public testing::Test, public SessionFixture {
 protected:
  EditorSessionTest() { model.StartNewNet(); }

  TPointArray& elements() { return *model.GraphElements; }
  NetStructure& net() { return *model.CurrentNet; }
  // Looks for the white box that a full redraw lays down first over the picture. It searches all
  // calls recorded since the last clear, so an earlier redraw would count too.
  bool Redrawn() const {
    return std::count(canvas.picture.Calls.begin(), canvas.picture.Calls.end(), "FillBox 0,0,2500,2500 White") > 0;
  }
};

// Without a call to Mode the fixture places positions. The element is stored in picture
// coordinates, 100 + 200 = 300, while the scratch is drawn in client coordinates round x = 100.
TEST_F(EditorSessionTest, PositionClickDrawsIntoTheScratchAndMergesIt) {
  canvas.view.Scroll = {200, 0};
  Click(100, 100);
  EXPECT_EQ(elements(), (TPointArray{{300, 100, -1, -1, KindPosition, 1, 0}}));
  EXPECT_EQ(canvas.scratch.Calls, (Calls{"Pen Thick", "Brush White", "Ellipse 90,90,110,110", "Text 110,105 p1",
                                         "Text 96,92 0"}));
  EXPECT_EQ(canvas.merges, 1);
  EXPECT_EQ(canvas.waits, 1);
  EXPECT_EQ(canvas.restores, 1);
  EXPECT_TRUE(model.NetExists);
  EXPECT_EQ(net().PlaceCount, 1);
}

TEST_F(EditorSessionTest, TransitionClickDrawsAnUprightBarLabelledBelow) {
  Mode(ModeTransition);
  Click(100, 100);
  // An unturned transition is an ellipse 2 pixels wide and 20 high, which looks like a bar.
  EXPECT_EQ(canvas.scratch.Calls, (Calls{"Pen Thick", "Brush White", "Ellipse 100,90,102,110", "Text 105,110 t1"}));
  EXPECT_EQ(net().TransitionCount, 1);
  EXPECT_EQ(elements()[0].Number, 1);
}

TEST_F(EditorSessionTest, RefusedPlacementChangesNothing) {
  // Refused for the rim, so the next click still makes p1 the first element.
  Click(40, 100);
  Click(100, 100);
  Mode(ModeTransition);
  Click(140, 100);  // 40 pixels beside p1
  EXPECT_EQ(elements().size(), 1u);
  EXPECT_EQ(canvas.merges, 1);
  Click(141, 100);
  EXPECT_EQ(elements().size(), 2u);
}

TEST_F(EditorSessionTest, NoClickDoesAnythingWhileToolModeIsZero) {
  ThreeVertices();
  const TPointArray before = elements();
  toolMode = 0;
  Click(400, 150);
  Click(100, 100);
  session.RightButtonDown({100, 100});
  EXPECT_EQ(elements(), before);
}

TEST_F(EditorSessionTest, VerticesBeyondTheNetsRoomAreRefusedSilently) {
  // Filled through the model because the session would refuse vertices this close together. They
  // stand far from (100, 100), so the click below fails for lack of room and not for spacing. Room
  // is counted for each kind, which is why a transition still fits.
  for (int i = 0; i < MaxNetNodes; ++i) model.AddVertex(static_cast<int16_t>(2000 + i % 10), 2000, KindPosition);
  Click(100, 100);
  EXPECT_EQ(net().PlaceCount, MaxNetNodes);
  EXPECT_EQ(elements().size(), static_cast<size_t>(MaxNetNodes));
  EXPECT_TRUE(canvas.scratch.Calls.empty());
  Mode(ModeTransition);
  Click(100, 100);
  EXPECT_EQ(net().TransitionCount, 1);
}

TEST_F(EditorSessionTest, EdgeTakesAPositionThenATransition) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  // Cleared once before the clicks that must draw nothing, so the empty list below covers all
  // three of them.
  canvas.picture.Calls.clear();
  Click(300, 100);  // a transition first: nothing
  EXPECT_FALSE(session.State().EdgeStartChosen);
  Click(100, 100);  // the start
  Click(200, 150);  // empty space: the start stays
  EXPECT_TRUE(session.State().EdgeStartChosen);
  EXPECT_TRUE(canvas.picture.Calls.empty());
  Click(300, 100);
  // The arrow's tip stops 2 pixels short of the transition's centre. The line starts at the centre
  // of p1, so the inside of the circle is wiped with radius 9, which spares the rim of radius 10,
  // and the marking is written again.
  EXPECT_EQ(canvas.picture.Calls, (Calls{"Pen Thin", "Line 100,100 300,100", "Polygon 284,97 298,100 284,103 Black",
                                         "FillEllipse 91,91,109,109 White", "Text 96,92 0"}));
  EXPECT_EQ(elements().back(), (TPoint{300, 100, 100, 100, KindPlaceToTransition, 0, 0}));
  ASSERT_EQ(net().Inputs[1].size(), 1u);
  EXPECT_EQ(net().Inputs[1][0].Name, "p1");
  EXPECT_FALSE(session.State().EdgeStartChosen);
  EXPECT_FALSE(Redrawn());
}

TEST_F(EditorSessionTest, EdgeFromATransitionEndsOnThePositionsRim) {
  ThreeVertices();
  Mode(ModeEdgeFromTransition);
  Click(300, 200);  // a position first: nothing
  Click(300, 100);
  canvas.picture.Calls.clear();
  Click(300, 200);
  // Here the tip lies at y = 188, 12 pixels before the centre of p2 at 200: the circle's radius of
  // 10 and the same gap of 2.
  EXPECT_EQ(canvas.picture.Calls, (Calls{"Pen Thin", "Line 300,100 300,200", "Polygon 303,174 300,188 297,174 Black",
                                         "FillEllipse 291,191,309,209 White", "Text 296,192 0"}));
  ASSERT_EQ(net().Outputs[1].size(), 1u);
  EXPECT_EQ(net().Outputs[1][0].Name, "p2");
}

TEST_F(EditorSessionTest, ChangingToAnEdgeModeForgetsAHalfMadeEdge) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  // Choosing the mode that is already active also drops the start, so the click on t1 finds no
  // source and adds no edge.
  Mode(ModeEdgeFromPosition);
  Click(300, 100);
  EXPECT_EQ(elements().size(), 3u);
}

// Mode 0 belongs to the modes that keep the start, although no click acts while it is set.
struct ModeChangeCase {
  const char* name;
  int16_t mode;
  bool forgetsTheStart;
};

class ModeChangeTest : public EditorSessionTest, public testing::WithParamInterface<ModeChangeCase> {};

TEST_P(ModeChangeTest, OnlyAnEdgeModeForgetsAHalfMadeEdge) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  ASSERT_TRUE(session.State().EdgeStartChosen);
  Mode(GetParam().mode);
  EXPECT_EQ(session.State().EdgeStartChosen, !GetParam().forgetsTheStart);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeChangeTest,
                         testing::Values(ModeChangeCase{"Position", ModePosition, false},
                                         ModeChangeCase{"Transition", ModeTransition, false},
                                         ModeChangeCase{"EdgeFromPosition", ModeEdgeFromPosition, true},
                                         ModeChangeCase{"EdgeFromTransition", ModeEdgeFromTransition, true},
                                         ModeChangeCase{"Marking", ModeMarking, false},
                                         ModeChangeCase{"Move", ModeMove, false},
                                         ModeChangeCase{"Delete", ModeDelete, false},
                                         ModeChangeCase{"Fire", ModeFire, false},
                                         ModeChangeCase{"NoModeDuringABuild", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorSessionTest, SameEdgeAgainOnlyWritesItsNumber) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  Click(300, 100);
  canvas.picture.Calls.clear();
  Click(100, 100);
  Click(300, 100);
  // The copy lies exactly on the first edge, so only the count is written, 30 pixels before the
  // end at x = 300. The copy is still a full element and a second entry in the transition's input
  // list.
  EXPECT_EQ(canvas.picture.Calls, Calls{"Text 270,100 2"});
  EXPECT_EQ(net().Inputs[1].size(), 2u);
  EXPECT_EQ(elements().size(), 5u);
}

TEST_F(EditorSessionTest, OppositeEdgeRedrawsBothApartAtButtonUp) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  Click(300, 100);
  Mode(ModeEdgeFromTransition);
  Click(300, 100);
  canvas.picture.Calls.clear();
  // Down and up are sent apart to see the state between them: first only the new edge is drawn, 3
  // pixels off the centre line, and the old one is moved aside by the full redraw at the release.
  session.LeftButtonDown({100, 100});
  EXPECT_EQ(canvas.picture.CallsOf("Line"), Calls{"Line 300,97 100,97"});  // drawn shifted at once
  EXPECT_FALSE(Redrawn());
  session.LeftButtonUp({100, 100});
  EXPECT_TRUE(Redrawn());
  const Calls lines = canvas.picture.CallsOf("Line");
  // The calls still hold the line drawn at button down, so only the last two belong to the redraw.
  EXPECT_EQ(Calls(lines.end() - 2, lines.end()), (Calls{"Line 100,103 300,103", "Line 300,97 100,97"}));
}

// A vertex placed on an edge's line, or within 15 pixels of it (in both directions of a probed
// point), turns the edge into a detour; one 16 pixels away leaves it straight. The vertex
// stands at x = 200, 100 pixels from both ends.
struct NearEdgeCase {
  const char* name;
  int offset;  // from the line of the edge from (100, 100) to (300, 100), at x = 200
  bool detour;
};

// The offsets are tested on both sides of the line, with 15 as the last that bends the edge and 16
// as the first that does not.
class VertexNearAnEdgeTest : public EditorSessionTest, public testing::WithParamInterface<NearEdgeCase> {};

TEST_P(VertexNearAnEdgeTest, TurnsTheEdgeIntoADetourWithinFifteenPixels) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  Click(300, 100);
  canvas.picture.Calls.clear();
  Mode(ModePosition);
  Click(200, 100 + GetParam().offset);
  // Without this check a refused placement would pass the cases that expect no detour.
  ASSERT_EQ(elements().size(), 5u);  // the vertex was placed
  EXPECT_EQ(Redrawn(), GetParam().detour);
  EXPECT_EQ(canvas.picture.CallsOf("Arc").size(), GetParam().detour ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Offsets, VertexNearAnEdgeTest,
                         testing::Values(NearEdgeCase{"OnTheLine", 0, true}, NearEdgeCase{"TwelveBelow", 12, true}, NearEdgeCase{"FifteenBelow", 15, true},
                                         NearEdgeCase{"FifteenAbove", -15, true},
                                         NearEdgeCase{"SixteenBelow", 16, false},
                                         NearEdgeCase{"SixteenAbove", -16, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values climb from 0 to 9, then to -1, which stands for omega and is drawn as w; a further click
// leaves it there. A right click leads from -1 back to 9 and stops at 0. p2 is element 2 but place
// 1, because the transition t1 sits between the positions in the element array.
TEST_F(EditorSessionTest, MarkingCountsUpToOmegaAndBack) {
  ThreeVertices();
  Mode(ModeMarking);
  std::vector<int16_t> seen;
  for (int i = 0; i < 11; ++i) {
    Click(100, 100);
    seen.push_back(elements()[0].Value);
    EXPECT_EQ(net().Places[0].Value, elements()[0].Value);
  }
  EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1}));
  EXPECT_EQ(canvas.picture.Calls.back(), "Text 95,92 w");
  session.RightButtonDown({100, 100});
  EXPECT_EQ(elements()[0].Value, 9);
  EXPECT_EQ(canvas.picture.Calls.back(), "Text 96,92 9");
  session.RightButtonDown({300, 200});
  EXPECT_EQ(elements()[2].Value, 0);
  EXPECT_EQ(net().Places[1].Value, 0);
  EXPECT_EQ(canvas.waits, canvas.restores);
  EXPECT_NE(WriteAnalyticText(net()).find("9"), std::string::npos);
}

TEST_F(EditorSessionTest, RightClickTurnsATransitionOnlyInTransitionMode) {
  ThreeVertices();
  // Still in position mode, where a right click on a transition must do nothing.
  session.RightButtonDown({300, 100});
  EXPECT_EQ(elements()[1].Value, 0);
  Mode(ModeTransition);
  for (int16_t angle : {45, 90, 135, 0}) {
    canvas.picture.Calls.clear();
    // Five pixels off the centre in both directions is still a hit. Four turns of 45 degrees lead
    // back to 0.
    session.RightButtonDown({305, 95});
    EXPECT_EQ(elements()[1].Value, angle);
    EXPECT_TRUE(Redrawn());
  }
}

TEST_F(EditorSessionTest, DraggingShowsAnOutlineAndDroppingMovesTheVertexWithItsEdges) {
  ThreeVertices();
  Mode(ModeEdgeFromPosition);
  Click(100, 100);
  Click(300, 100);
  Mode(ModeMove);
  session.MouseMove({120, 100});  // no button: nothing
  EXPECT_TRUE(canvas.outlines.empty());
  session.LeftButtonDown({100, 100});
  session.MouseMove({120, 100});
  session.MouseMove({150, 110});
  // The fake canvas toggles outlines: inverting at the same point again removes it. One outline
  // left after two moves means the session inverted the first a second time before showing the
  // next.
  EXPECT_EQ(canvas.outlines, (std::vector<PicturePoint>{{150, 110}}));
  session.LeftButtonUp({150, 110});
  EXPECT_TRUE(canvas.outlines.empty());
  EXPECT_EQ(elements()[0].X1, 150);
  EXPECT_EQ(elements()[0].Y1, 110);
  // Only the source end follows, since p1 is where this edge starts.
  EXPECT_EQ(elements()[3], (TPoint{300, 100, 150, 110, KindPlaceToTransition, 0, 0}));
  EXPECT_TRUE(Redrawn());
}

TEST_F(EditorSessionTest, DropTooCloseLeavesTheVertexWhereItWas) {
  ThreeVertices();
  Mode(ModeMove);
  // The first drop is 40 pixels from the vertex's own old place, which counts as occupied; the
  // second is 40 above p2.
  for (PicturePoint drop : {PicturePoint{140, 140}, PicturePoint{300, 160}}) {
    session.LeftButtonDown({100, 100});
    session.MouseMove(drop);
    session.LeftButtonUp(drop);
    EXPECT_EQ(elements()[0].X1, 100);
    EXPECT_EQ(elements()[0].Y1, 100);
  }
  EXPECT_FALSE(Redrawn());
}

TEST_F(EditorSessionTest, DeletingAPositionRemovesItsEdgesAndRenumbers) {
  Click(100, 100);  // p1
  Click(200, 100);  // p2
  Click(300, 100);  // p3
  Mode(ModeTransition);
  Click(200, 200);  // t1
  Mode(ModeEdgeFromPosition);
  for (int x : {100, 200, 300}) {
    Click(x, 100);
    Click(200, 200);
  }
  canvas.picture.Calls.clear();
  Mode(ModeDelete);
  // The click hits p2 and the source end of its edge, so both go in one step. The old p3 becomes
  // p2 in the elements, in the net's lists and in the label drawn at its unchanged place.
  Click(200, 100);
  EXPECT_EQ(elements(), (TPointArray{{100, 100, -1, -1, KindPosition, 1, 0},
                                     {300, 100, -1, -1, KindPosition, 2, 0},
                                     {200, 200, -1, -1, KindTransition, 1, 0},
                                     {200, 200, 100, 100, KindPlaceToTransition, 0, 0},
                                     {200, 200, 300, 100, KindPlaceToTransition, 0, 0}}));
  EXPECT_EQ(net().PlaceCount, 2);
  ASSERT_EQ(net().Inputs[1].size(), 2u);
  EXPECT_EQ(net().Inputs[1][1].Name, "p2");
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(canvas.picture.CallsOf("Text")[3], "Text 310,105 p2");
}

}  // namespace

}  // namespace zandorim
