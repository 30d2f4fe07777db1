#include "viewer/GraphScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zandorim {

namespace {

const double Root2 = std::sqrt(2.0);

GraphScale Repeat(GraphScale scale, GraphScale (*step)(GraphScale), int times) {
  for (int i = 0; i < times; ++i) scale = step(scale);
  return scale;
}

TEST(GraphScale, ZoomSteps_ByTheRootOfTwo_AndComeHomeToNormalSizeExactly) {
  EXPECT_DOUBLE_EQ(ZoomedIn({}).X, Root2);
  EXPECT_DOUBLE_EQ(ZoomedIn({}).Y, Root2);
  EXPECT_DOUBLE_EQ(ZoomedOut({}).X, 1 / Root2);
  EXPECT_EQ(Repeat({}, ZoomedOut, 2), (GraphScale{0.5, 0.5}));
  EXPECT_EQ(Repeat({}, ZoomedOut, 48).X, MinZoomX);
  for (int steps = 1; steps <= 48; ++steps) {
    // Out and back in meets normal size exactly; down stops at its floor on the way out and
    // waits there for across on the way in.
    EXPECT_TRUE(Repeat(Repeat({}, ZoomedOut, steps), ZoomedIn, steps).IsNormal()) << steps;
    EXPECT_TRUE(Repeat(Repeat({}, ZoomedIn, std::min(steps, 4)), ZoomedOut, std::min(steps, 4)).IsNormal()) << steps;
  }
}

TEST(GraphScale, ZoomingOutShrinksDownToAQuarterAndAcrossToItsLeast) {
  const GraphScale far = Repeat({}, ZoomedOut, 100);
  EXPECT_EQ(far.Y, MinZoomY);
  EXPECT_EQ(far.X, MinZoomX);
  EXPECT_EQ(Repeat({}, ZoomedIn, 100), (GraphScale{MaxZoom, MaxZoom}));
}

struct StepCase {
  const char* name;
  GraphScale from;
  bool in;
  GraphScale to;
};

const StepCase kStepCases[] = {
    // A factor that passes 1 stops there.
    {"AcrossPassesOneAndStops", {0.8, 0.8}, true, {1, 1}},
    {"DownPassesOneAndStops", {1.2, 1.2}, false, {1, 1}},
    // After a fit of a wide tree down waits at 1 until across has grown to it.
    {"DownWaitsForAcross", {0.001, 1}, true, {0.001 * Root2, 1}},
    {"DownFollowsAcrossPastOne", {1, 1}, true, {Root2, Root2}},
    {"DownWaitsAtItsFloorForAcross", {0.01, 0.25}, true, {0.01 * Root2, 0.25}},
    // A fit below the floor is kept: zooming out never enlarges.
    {"DownBelowItsFloorStays", {0.5, 0.1}, false, {0.5 / Root2, 0.1}},
    {"AcrossBelowItsLeastStays", {MinZoomX / 2, 0.25}, false, {MinZoomX / 2, 0.25}},
};

class ZoomStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ZoomStepTest, MovesBothFactorsByTheRules) {
  const StepCase& c = GetParam();
  const GraphScale got = c.in ? ZoomedIn(c.from) : ZoomedOut(c.from);
  EXPECT_DOUBLE_EQ(got.X, c.to.X);
  EXPECT_DOUBLE_EQ(got.Y, c.to.Y);
}

INSTANTIATE_TEST_SUITE_P(Rules, ZoomStepTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
  const char* name;
  int64_t width, height;
  int viewWidth, viewHeight;
};

const FitCase kFitCases[] = {
    {"SmallTreeStaysAtNormalSize", 500, 300, 600, 155},
    {"LevelOfTwoHundredThousand", 9'000'045, 750, 600, 155},
    {"DeepAndNarrow", 900, 70'050, 600, 155},
    {"OddSizes", 4501, 1801, 577, 133},
    {"NoRoomAtAll", 4500, 1800, 0, 0},
};

class FitScaleTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitScaleTest, ShowsTheWholePictureAndNeverEnlarges) {
  const FitCase& c = GetParam();
  const GraphScale fit = FitScale(c.width, c.height, c.viewWidth, c.viewHeight);
  EXPECT_LE(fit.X, 1);
  EXPECT_LE(fit.Y, 1);
  EXPECT_LE(ViewExtent(c.width, fit.X), std::max(c.viewWidth, 1));
  EXPECT_LE(ViewExtent(c.height, fit.Y), std::max(c.viewHeight, 1));
  // No smaller than it need be: one pixel more would not fit.
  if (fit.X < 1) {
    EXPECT_GE(ViewExtent(c.width, fit.X), std::max(c.viewWidth, 1) - 1);
  }
  if (fit.Y < 1) {
    EXPECT_GE(ViewExtent(c.height, fit.Y), std::max(c.viewHeight, 1) - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, FitScaleTest, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
