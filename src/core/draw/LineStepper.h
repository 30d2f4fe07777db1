#pragma once
// The points of a straight line in the order a digital differential analyser visits them
// from the start point towards the end point, the end point itself excluded: one point per
// step along the longer axis, the shorter coordinate rounded to the nearest pixel. Lines are
// drawn with these points, and the editor's line-walk test visits the same ones.

#include <cstdlib>

#include "draw/Painter.h"

namespace zandorim {

// Calls visit(x, y) for every point of the line from `from` to `to`, `to` excluded.
// The point i of n lies at from + round(i * d / n), halves rounded away from the start; it is
// reached by adding 2|d| to a remainder each step instead of dividing, so that a long line
// costs no more than its points.
template <typename Visit>
void StepLine(PicturePoint from, PicturePoint to, Visit&& visit) {
  const long long dx = static_cast<long long>(to.X) - from.X;
  const long long dy = static_cast<long long>(to.Y) - from.Y;
  const long long ax = std::abs(dx), ay = std::abs(dy);
  const long long steps = ax > ay ? ax : ay;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  // rest = (2 i |d| + n) mod 2n; the offset grows by one each time it wraps.
  long long restX = steps, restY = steps;
  int x = from.X, y = from.Y;
  for (long long i = 0; i < steps; ++i) {
    visit(x, y);
    restX += 2 * ax;
    if (restX >= 2 * steps) {
      restX -= 2 * steps;
      x += sx;
    }
    restY += 2 * ay;
    if (restY >= 2 * steps) {
      restY -= 2 * steps;
      y += sy;
    }
  }
}

}  // namespace zandorim
