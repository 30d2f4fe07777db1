/*
 * Checks net drawing by comparing recorded painter calls, written as strings, with literal
 * expectations, so both the pixel numbers and the order of calls count. The first tests drive the
 * arrowhead, straight edge and detour routines alone with bare coordinates. The fixture then fills
 * a GraphModel and draws its element array, carrying one DrawingState from call to call, whose
 * flags choose the offset, the detour and the place of the multiplicity. The last test compares
 * RedrawAll with a plain walk over random nets.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "StraightRedraw.h"
#include "draw/RecordingPainter.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"

namespace zandorim {

namespace {

using Calls = std::vector<std::string>;

// The arrow points from a to b, and the tip stops gap pixels short of b. The polygon lists one
// rear corner, the tip, then the other rear corner; a different order would fail the comparison
// although the shape is the same.
struct ArrowCase {
  const char* name;
  PicturePoint a, b;
  int gap;
  const char* polygon;
};
class ArrowheadTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowheadTest, TipStandsGapPixelsBeforeTheEndWithFifteenPixelSides) {
  RecordingPainter painter;
  DrawArrowhead(painter, GetParam().a, GetParam().b, GetParam().gap);
  EXPECT_EQ(painter.Calls, Calls{GetParam().polygon});
}

// Offsets are truncated, not rounded. Rightwards with gap 2 puts the tip at 198; sides of 15 at
// about 14 degrees reach back 14.55 and out 3.6, which become 14 and 3, hence the corners 184,97
// and 184,103. Gap 12 clears a position's rim, drawn with radius 10, by two pixels.
const ArrowCase kArrowCases[] = {
    {"Rightwards", {100, 100}, {200, 100}, 2, "Polygon 184,97 198,100 184,103 Black"},
    {"Downwards", {100, 100}, {100, 200}, 2, "Polygon 103,184 100,198 97,184 Black"},
    {"RightwardsOnAPositionRim", {100, 100}, {200, 100}, 12, "Polygon 174,97 188,100 174,103 Black"},
    {"Leftwards", {200, 100}, {100, 100}, 2, "Polygon 116,97 102,100 116,103 Black"},
    {"Upwards", {100, 200}, {100, 100}, 2, "Polygon 103,116 100,102 97,116 Black"},
    // 45 degrees: tip offsets 1.41 truncate to 1; sides at 31 and 59 degrees.
    {"DownRight", {100, 100}, {200, 200}, 2, "Polygon 187,192 199,199 192,187 Black"},
};
INSTANTIATE_TEST_SUITE_P(Directions, ArrowheadTest, testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawStraightEdge, DrawsTheLineThenTheArrowhead) {
  RecordingPainter painter;
  // The line runs the full way to the end point; only the arrowhead keeps the gap.
  DrawStraightEdge(painter, DrawingState{}, {100, 100}, {200, 100}, 2);
  EXPECT_EQ(painter.Calls, (Calls{"Line 100,100 200,100", "Polygon 184,97 198,100 184,103 Black"}));
}

// Screen y grows downwards, so right of a rightward edge is y + 3 and right of a leftward one is y
// - 3. Each edge moves to its own right, which leaves the two lines six pixels apart instead of on
// top of each other.
TEST(DrawStraightEdge, OppositePairsMoveThreePixelsToTheirRightHandSide) {
  DrawingState reverse;
  reverse.ReverseEdge = true;
  RecordingPainter there, back;
  DrawStraightEdge(there, reverse, {100, 100}, {200, 100}, 2);
  DrawStraightEdge(back, reverse, {200, 100}, {100, 100}, 12);
  EXPECT_EQ(there.CallsOf("Line"), Calls{"Line 100,103 200,103"});
  EXPECT_EQ(back.CallsOf("Line"), Calls{"Line 200,97 100,97"});
}

// With equal ends there is no direction from which to derive an offset or an arrow angle, so both
// routines must leave before they draw.
TEST(DrawStraightEdge, EdgeWithoutDirectionDrawsNothing) {
  RecordingPainter painter;
  DrawStraightEdge(painter, DrawingState{}, {50, 50}, {50, 50}, 2);
  DrawDetourEdge(painter, {50, 50}, {50, 50});
  EXPECT_TRUE(painter.Calls.empty());
}

// The half circles have diameter 40, so they join the end points at y 100 to the parallel line at
// y 140. The arrow comes in at a slant along (-37, -20): the gap of 2 gives offsets 1.76 and 0.95,
// truncated to 1 and 0, so the tip is 204,100.
TEST(DrawDetourEdge, RunsFortyPixelsToTheRightWithHalfCirclesAtTheEnds) {
  RecordingPainter painter;
  DrawDetourEdge(painter, {100, 100}, {200, 100});
  EXPECT_EQ(painter.Calls, (Calls{
                               "Arc 80,100,120,140 100,100 100,140",
                               "Arc 180,100,220,140 200,140 200,100",
                               "Line 100,140 200,140",
                               // from C2 + 40u = (240, 120) to D + 3u = (203, 100)
                               "Polygon 218,103 204,100 215,110 Black",
                           }));
}

// StartNewNet runs before elements() is first used. Redraw takes a new painter each time but the
// same state, so a flag left set by one call would show in the next.
class DrawingTest : public testing::Test {
 protected:
  DrawingTest() { model.StartNewNet(); }
  TPointArray& elements() { return *model.GraphElements; }
  Calls Redraw() {
    RecordingPainter painter;
    RedrawAll(painter, state, elements(), model.CurrentNet.get());
    return painter.Calls;
  }

  GraphModel model;
  DrawingState state;
};

TEST_F(DrawingTest, MultiplicityStandsThirtyPixelsBeforeTheDestination) {
  model.AddVertex(100, 100, KindPosition);
  model.AddVertex(200, 100, KindTransition);
  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  RecordingPainter single;
  // A single edge gets no number; the text appears once parallel edges exist, as with the three
  // below.
  DrawMultiplicity(single, state, elements(), {100, 100}, {200, 100}, KindPlaceToTransition);
  EXPECT_TRUE(single.Calls.empty());

  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  RecordingPainter three;
  DrawMultiplicity(three, state, elements(), {100, 100}, {200, 100}, KindPlaceToTransition);
  EXPECT_EQ(three.Calls, Calls{"Text 170,100 3"});

  // DrawMultiplicity does not probe for vertices itself but reads this flag. When it is set, the
  // number moves 40 pixels aside, from 170,100 to 170,140, onto the line of the detour.
  state.NearVertex = true;
  RecordingPainter beside;
  DrawMultiplicity(beside, state, elements(), {100, 100}, {200, 100}, KindPlaceToTransition);
  EXPECT_EQ(beside.Calls, Calls{"Text 170,140 3"});
}

// The cleared disc spans 91 to 109, one pixel inside the outline's 90 to 110, so refreshing a
// marking leaves the rim intact. Omega is written as "w" and starts one pixel further left than a
// digit.
TEST_F(DrawingTest, RefreshPositionClearsTheDiscAndWritesTheElementsMarking) {
  model.AddVertex(100, 100, KindPosition);
  model.AddVertex(200, 100, KindPosition);
  elements()[1].Value = Omega;
  RecordingPainter painter;
  RefreshPosition(painter, elements(), {100, 100});
  RefreshPosition(painter, elements(), {200, 100});
  EXPECT_EQ(painter.Calls, (Calls{"FillEllipse 91,91,109,109 White", "Text 96,92 0",
                                  "FillEllipse 191,91,209,109 White", "Text 195,92 w"}));
}

TEST_F(DrawingTest, VerticesTakeTheirShapeAndLabelFromKindAndAngle) {
  model.AddVertex(100, 100, KindPosition);
  // Spacing the vertices by angle keeps them apart: 45 stands at x 380, 90 at 560, 135 at 740 and
  // 30 at 320. An angle outside the four drawn ones, here 30, still selects the pen but yields
  // neither shape nor label, which explains the lone last "Pen Thick".
  for (int16_t angle : {0, 45, 90, 135, 30}) {
    model.AddVertex(static_cast<int16_t>(200 + 4 * angle), 100, KindTransition);
    elements().back().Value = angle;
  }
  model.CurrentNet->Places[0].Value = 7;  // the place node's marking is drawn, not the element's
  EXPECT_EQ(Redraw(), (Calls{
                          "Brush White", "FillBox 0,0,2500,2500 White",
                          "Pen Thick", "Ellipse 90,90,110,110", "Text 96,92 7", "Text 110,105 p1",
                          "Pen Thick", "Ellipse 200,90,202,110", "Text 210,105 t1",
                          "Pen Thick", "Line 373,107 387,93", "Text 385,105 t2",
                          "Pen Thick", "Ellipse 548,100,571,102", "Text 565,105 t3",
                          "Pen Thick", "Line 733,93 747,107", "Text 745,110 t4",
                          "Pen Thick",
                      }));
}

TEST_F(DrawingTest, EachEdgeRefreshesItsPositionAndWritesItsNumber) {
  model.AddVertex(100, 100, KindPosition);
  model.AddVertex(200, 100, KindTransition);
  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  model.AddEdge(KindTransitionToPlace, 200, 100, 100, 100);
  const Calls calls = Redraw();
  // Skips the vertex part: two calls for the background, four for the position (pen, ellipse,
  // marking, label) and three for the transition (pen, ellipse, label).
  const Calls edges(calls.begin() + 9, calls.end());
  // Edges run to the vertex centre, so the disc is wiped and its marking rewritten after each
  // line. Parallel edges are not merged: both are drawn in full and write the same 2. The opposite
  // edge is alone in its direction and gets no number, but its presence shifts all three.
  EXPECT_EQ(edges, (Calls{
                       "Pen Thin", "Line 100,103 200,103", "Polygon 184,100 198,103 184,106 Black",
                       "FillEllipse 91,91,109,109 White", "Text 96,92 0", "Text 170,100 2",
                       "Pen Thin", "Line 100,103 200,103", "Polygon 184,100 198,103 184,106 Black",
                       "FillEllipse 91,91,109,109 White", "Text 96,92 0", "Text 170,100 2",
                       "Pen Thin", "Line 200,97 100,97", "Polygon 126,94 112,97 126,100 Black",
                       "FillEllipse 91,91,109,109 White", "Text 96,92 0",
                   }));
}

TEST_F(DrawingTest, EdgePassingAVertexBecomesADetour) {
  model.AddVertex(100, 100, KindPosition);
  model.AddVertex(300, 100, KindTransition);
  model.AddVertex(200, 112, KindPosition);  // 12 pixels below the straight line
  model.AddEdge(KindPlaceToTransition, 100, 100, 300, 100);
  const Calls arcs = [&] {
    RecordingPainter painter;
    RedrawAll(painter, state, elements(), model.CurrentNet.get());
    return painter.CallsOf("Arc");
  }();
  // A detour has one half circle at each end, so two arcs mean that one edge took the detour.
  EXPECT_EQ(arcs.size(), 2u);
  EXPECT_FALSE(state.NearVertex);  // cleared after every edge
}

// Walking from (0, 0) to (7, 0) counts 7 points because the end is left out, so a vertex beside a
// very short edge goes unnoticed. The last two probes fix the limit: 15 pixels is near, 16 is not.
TEST(PassesNear, TestsOnlyEveryEighthPoint) {
  DrawingState state;
  ProbeLine(state, {7, 20}, {0, 0}, {7, 0});  // 7 points: none tested
  EXPECT_FALSE(state.NearVertex);
  ProbeLine(state, {7, 15}, {0, 0}, {8, 0});  // the 8th point (7, 0) is 15 away
  EXPECT_TRUE(state.NearVertex);
  // The previous probe set the flag, so a new state is needed for the next result to mean
  // anything.
  state = {};
  ProbeLine(state, {7, 16}, {0, 0}, {100, 0});
  EXPECT_FALSE(state.NearVertex);
}

// Random nets drawn by the indexed RedrawAll and by the plain walk give the same calls.
TEST(RedrawAll, MatchesThePlainWalkCallForCall) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(5);
  for (int round = 0; round < 60; ++round) {
    GraphModel model;
    model.StartNewNet();
    std::uniform_int_distribution<int> coordinate(20, 420);
    // Copies are kept because adding edges grows the model's own array; the references a and b
    // below point into this vector, which no longer changes by then.
    std::vector<TPoint> vertices;
    const int count = 2 + round % 25;
    for (int i = 0; i < count; ++i) {
      const auto kind = static_cast<int16_t>(random() % 2 ? KindPosition : KindTransition);
      model.AddVertex(static_cast<int16_t>(coordinate(random)), static_cast<int16_t>(coordinate(random)), kind);
      // Positions get -1 to 9, transitions 0 to 180 in steps of 45, so 180 also covers an angle
      // without a shape.
      model.GraphElements->back().Value = static_cast<int16_t>(kind == KindPosition ? random() % 11 - 1 : 45 * (random() % 5));
      vertices.push_back(model.GraphElements->back());
    }
    for (int i = 0; i < 3 * count; ++i) {
      // Both picks may hit the same vertex, which gives edges without direction. The kind is drawn
      // independently of the vertices' kinds, so mismatched edges are compared too.
      const TPoint& a = vertices[random() % vertices.size()];
      const TPoint& b = vertices[random() % vertices.size()];
      const int16_t kind = random() % 2 ? KindPlaceToTransition : KindTransitionToPlace;
      model.AddEdge(kind, a.X1, a.Y1, b.X1, b.Y1);
      // About a quarter of the edges are doubled at once, so multiplicities above one occur often.
      if (random() % 4 == 0) model.AddEdge(kind, a.X1, a.Y1, b.X1, b.Y1);
    }
    // Changes the place node without touching its element, so the two drawings must also agree on
    // which marking they take.
    if (round % 3 == 0 && !model.CurrentNet->Places.empty()) model.CurrentNet->Places[0].Value = 4;
    RecordingPainter indexed, plain;
    // Each walk has its own state; a shared one could carry flags from the first drawing into the
    // second.
    DrawingState indexedState, plainState;
    RedrawAll(indexed, indexedState, *model.GraphElements, model.CurrentNet.get());
    StraightRedrawAll(plain, plainState, *model.GraphElements, model.CurrentNet.get());
    ASSERT_EQ(indexed.Calls, plain.Calls) << "round " << round;
  }
}

}  // namespace

}  // namespace zandorim
