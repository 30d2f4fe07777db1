/*
 * Lines are stepped through a callback that collects their points, which are compared with lists
 * worked out by hand and with an independent rounding formula over many slopes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draw/LineStepper.h"

namespace zandorim {

namespace {

std::vector<PicturePoint> Points(PicturePoint from, PicturePoint to) {
  std::vector<PicturePoint> points;
  StepLine(from, to, [&](int x, int y) { points.push_back({x, y}); });
  return points;
}

TEST(LineStepper, VisitsOnePointPerStepAndLeavesOutTheEnd) {
  EXPECT_EQ(Points({10, 5}, {14, 5}), (std::vector<PicturePoint>{{10, 5}, {11, 5}, {12, 5}, {13, 5}}));
  EXPECT_EQ(Points({3, 3}, {3, 0}), (std::vector<PicturePoint>{{3, 3}, {3, 2}, {3, 1}}));
  EXPECT_TRUE(Points({7, 7}, {7, 7}).empty());
}

TEST(LineStepper, RoundsTheShorterAxisToTheNearestPixel) {
  // At x = 1 the exact y is 0.5 and becomes 1; at x = 3 it is 1.5 and becomes 2. Halves round away
  // from the start, so the mirrored line below is an exact mirror image.
  EXPECT_EQ(Points({0, 0}, {4, 2}), (std::vector<PicturePoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
  EXPECT_EQ(Points({0, 0}, {-4, -2}), (std::vector<PicturePoint>{{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}}));
}

TEST(LineStepper, ForwardAndBackwardLinesCoverTheSamePixelsBetweenTheirEnds) {
  std::vector<PicturePoint> forward = Points({2, 9}, {31, 20});
  std::vector<PicturePoint> backward = Points({31, 20}, {2, 9});
  ASSERT_EQ(forward.size(), 29u);
  ASSERT_EQ(backward.size(), 29u);
  // Each line leaves out its own end, so index 0 has no partner and the match is i with 29 - i.
  // With 29 steps no point falls halfway between pixels; on a half the two directions would round
  // apart.
  for (size_t i = 1; i < forward.size(); ++i) EXPECT_EQ(forward[i], backward[forward.size() - i]) << i;
}

TEST(LineStepper, EveryPointIsTheRoundedPointOfItsStep) {
  for (int dx = -40; dx <= 40; ++dx)
    for (int dy = -40; dy <= 40; ++dy) {
      const std::vector<PicturePoint> points = Points({7, -3}, {7 + dx, -3 + dy});
      const int steps = std::max(std::abs(dx), std::abs(dy));
      ASSERT_EQ(points.size(), static_cast<size_t>(steps));
      // This is i * d / steps rounded in integers, halves away from zero: half a divisor is added
      // with the sign of d before the truncating division. For i = 1, d = -2, steps = 4 it gives
      // (-4 - 4) / 8 = -1. When both distances are 0 it is never called, so it never divides by
      // zero.
      const auto along = [steps](int i, int d) {
        const long long num = 2LL * i * d + (d >= 0 ? steps : -steps);
        return static_cast<int>(num / (2LL * steps));
      };
      for (int i = 0; i < steps; ++i)
        ASSERT_EQ(points[i], (PicturePoint{7 + along(i, dx), -3 + along(i, dy)})) << dx << "," << dy << " " << i;
    }
}

}  // namespace

}  // namespace zandorim
