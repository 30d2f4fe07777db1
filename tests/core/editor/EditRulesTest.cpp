/*
 * Pins down to the pixel the rules that decide what a click may do: place a vertex, hit one, or
 * delete an element. The functions under test get elements, a view and a click in client pixels,
 * so no session or canvas is needed. Adding the view's scroll to the click gives the picture point
 * that is compared with the elements.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/EditRules.h"

namespace zandorim {

namespace {

struct PlaceCase {
  const char* name;
  PicturePoint scroll;
  PicturePoint click;
  bool allowed;
};
class CanPlaceVertexTest : public testing::TestWithParam<PlaceCase> {};

// A 630 x 300 client area; one vertex stands at picture point (300, 150).
TEST_P(CanPlaceVertexTest, KeepsVerticesApartAndAwayFromTheRim) {
  // The fields run X1, Y1, X2, Y2, Kind, Number, Value. A vertex has -1 for its second point; the
  // edge ends at (400, 150).
  const TPointArray elements{{300, 150, -1, -1, KindPosition, 1, 0}, {400, 150, 300, 150, KindPlaceToTransition, 0, 0}};
  const CanvasView view{GetParam().scroll, 630, 300};
  EXPECT_EQ(CanPlaceVertex(elements, view, GetParam().click), GetParam().allowed);
}

// Limits come in pairs, the last refused pixel beside the first allowed one: 630 - 40 = 590 at the
// right, 300 - 30 = 270 at the bottom. The left and top limits are in client pixels and looser
// once scrolled, where 30 passes and 21 does not. EdgesDoNotCount clicks 40 above the edge's end,
// which would be too close to a vertex.
const PlaceCase kPlaceCases[] = {
    {"Free", {0, 0}, {41, 41}, true},
    {"AtX40OfTheLeftEdge", {0, 0}, {40, 100}, false},
    {"AtY40OfTheTopEdge", {0, 0}, {100, 40}, false},
    {"NearTheLeftWhenScrolled", {100, 100}, {30, 30}, true},
    {"AtX21WhenScrolled", {100, 100}, {21, 100}, false},
    {"AtY21WhenScrolled", {100, 100}, {100, 21}, false},
    {"AtTheRightRim", {0, 0}, {590, 100}, false},
    {"JustInsideTheRightRim", {0, 0}, {589, 100}, true},
    {"AtTheBottomRim", {0, 0}, {100, 270}, false},
    {"JustInsideTheBottomRim", {0, 0}, {100, 269}, true},
    {"FortyFromAVertex", {0, 0}, {340, 190}, false},
    {"FortyOneFromAVertex", {0, 0}, {341, 150}, true},
    {"OnAVertexSeenThroughTheScroll", {200, 100}, {100, 50}, false},
    {"EdgesDoNotCount", {0, 0}, {400, 110}, true},
};
INSTANTIATE_TEST_SUITE_P(Clicks, CanPlaceVertexTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HitVertex, HitsVerticesWithinTenPixelsOfTheirCentre) {
  // Scrolled by 10, the position at x = 100 appears at client x = 90, so 80 and 100 are the
  // outermost hits.
  const CanvasView view{{10, 0}, 630, 300};
  const TPoint position{100, 100, -1, -1, KindPosition, 1, 0};
  EXPECT_TRUE(HitVertex(position, view, {80, 90}));
  EXPECT_TRUE(HitVertex(position, view, {100, 110}));
  EXPECT_FALSE(HitVertex(position, view, {101, 100}));
  EXPECT_FALSE(HitVertex(position, view, {90, 111}));
  const TPoint edge{100, 100, 50, 50, KindPlaceToTransition, 0, 0};
  EXPECT_FALSE(HitVertex(edge, view, {90, 100}));
  // A vertex with X1 = 0 is not hit even by a click on its exact centre.
  const TPoint onAxis{0, 5, -1, -1, KindTransition, 1, 0};
  EXPECT_FALSE(HitVertex(onAxis, {{0, 0}, 630, 300}, {0, 5}));
}

struct DeleteCase {
  const char* name;
  PicturePoint scroll;
  PicturePoint click;
  bool vertexHit;  // the position at (100, 100)
  bool edgeHit;    // the edge from (100, 100) to (200, 100): X1, Y1 its end at (200, 100)
};
class HitForDeleteTest : public testing::TestWithParam<DeleteCase> {};

// Ten pixels in both directions of the centre, or of either end of an edge, and not one more.
TEST_P(HitForDeleteTest, HitsAnEdgeByEitherEndAndAVertexByItsCentre) {
  const CanvasView view{GetParam().scroll, 630, 300};
  const TPoint vertex{100, 100, -1, -1, KindPosition, 1, 0};
  // An edge keeps its destination in X1, Y1 and its source in X2, Y2, so a click on the vertex at
  // (100, 100) also catches the edge leaving it.
  const TPoint edge{200, 100, 100, 100, KindTransitionToPlace, 0, 0};
  EXPECT_EQ(HitForDelete(vertex, view, GetParam().click), GetParam().vertexHit);
  EXPECT_EQ(HitForDelete(edge, view, GetParam().click), GetParam().edgeHit);
}

const DeleteCase kDeleteCases[] = {
    {"OnTheCentre", {0, 0}, {100, 100}, true, true},
    {"TenDownRight", {0, 0}, {110, 110}, true, true},
    {"TenUpLeft", {0, 0}, {90, 90}, true, true},
    {"ElevenRight", {0, 0}, {111, 100}, false, false},
    {"ElevenUp", {0, 0}, {100, 89}, false, false},
    {"ElevenLeft", {0, 0}, {89, 105}, false, false},
    {"ElevenDown", {0, 0}, {95, 111}, false, false},
    {"TenFromTheEdgesOtherEnd", {0, 0}, {210, 90}, false, true},
    {"ElevenFromTheEdgesOtherEnd", {0, 0}, {211, 100}, false, false},
    {"ElevenBelowTheEdgesOtherEnd", {0, 0}, {200, 111}, false, false},
    {"TheEdgesMiddle", {0, 0}, {150, 100}, false, false},
    {"TenThroughTheScroll", {10, 0}, {80, 110}, true, true},
    {"ElevenThroughTheScroll", {10, 0}, {101, 100}, false, false},
    {"FarAway", {0, 0}, {0, 0}, false, false},
};
INSTANTIATE_TEST_SUITE_P(Clicks, HitForDeleteTest, testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
