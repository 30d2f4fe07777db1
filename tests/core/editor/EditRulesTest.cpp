#include <gtest/gtest.h>

#include <string>

#include "editor/EditRules.h"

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
  const TPointArray elements{{300, 150, -1, -1, KindPosition, 1, 0}, {400, 150, 300, 150, KindPlaceToTransition, 0, 0}};
  const CanvasView view{GetParam().scroll, 630, 300};
  EXPECT_EQ(CanPlaceVertex(elements, view, GetParam().click), GetParam().allowed);
}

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
  const CanvasView view{{10, 0}, 630, 300};
  const TPoint position{100, 100, -1, -1, KindPosition, 1, 0};
  EXPECT_TRUE(HitVertex(position, view, {80, 90}));
  EXPECT_TRUE(HitVertex(position, view, {100, 110}));
  EXPECT_FALSE(HitVertex(position, view, {101, 100}));
  EXPECT_FALSE(HitVertex(position, view, {90, 111}));
  const TPoint edge{100, 100, 50, 50, KindPlaceToTransition, 0, 0};
  EXPECT_FALSE(HitVertex(edge, view, {90, 100}));
  const TPoint onAxis{0, 5, -1, -1, KindTransition, 1, 0};
  EXPECT_FALSE(HitVertex(onAxis, {{0, 0}, 630, 300}, {0, 5}));
}

TEST(HitForDelete, HitsAnEdgeByEitherEndAndAVertexByItsCentre) {
  const CanvasView view{{0, 0}, 630, 300};
  const TPoint edge{200, 100, 100, 100, KindTransitionToPlace, 0, 0};
  EXPECT_TRUE(HitForDelete(edge, view, {205, 95}));
  EXPECT_TRUE(HitForDelete(edge, view, {90, 110}));
  EXPECT_FALSE(HitForDelete(edge, view, {150, 100}));
  const TPoint vertex{100, 100, -1, -1, KindPosition, 1, 0};
  EXPECT_TRUE(HitForDelete(vertex, view, {110, 110}));
  EXPECT_FALSE(HitForDelete(vertex, view, {0, 0}));
}

}  // namespace
