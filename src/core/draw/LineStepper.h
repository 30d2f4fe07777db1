#pragma once
// The points of a straight line in the order a digital differential analyser visits them
// from the start point towards the end point, the end point itself excluded: one point per
// step along the longer axis, the shorter coordinate rounded to the nearest pixel. Lines are
// drawn with these points, and the editor's line-walk test visits the same ones.

#include <cstdlib>

#include "draw/Painter.h"

// Calls visit(x, y) for every point of the line from `from` to `to`, `to` excluded.
template <typename Visit>
void StepLine(PicturePoint from, PicturePoint to, Visit&& visit) {
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int steps = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
  // Rounded division in integers: the point i of n lies at from + round(i * d / n).
  const auto along = [steps](int i, int d) {
    const long long num = 2LL * i * d + (d >= 0 ? steps : -steps);
    return static_cast<int>(num / (2LL * steps));
  };
  for (int i = 0; i < steps; ++i) visit(from.X + along(i, dx), from.Y + along(i, dy));
}
