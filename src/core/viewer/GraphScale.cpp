#include "viewer/GraphScale.h"

#include <algorithm>
#include <cmath>

namespace zandorim {

namespace {
// The factors zooming meets are the powers of √2; a factor within rounding of one is that one,
// so that steps out and back in come home exactly.
double OnLadder(double factor) {
  const double k = std::round(2 * std::log2(factor));
  const double rung = std::exp2(k / 2);
  return std::abs(factor - rung) <= 1e-9 * rung ? rung : factor;
}

// One step of a factor up or down; a step across 1 stops at 1.
double Step(double factor, bool up) {
  const double next = OnLadder(up ? factor * ZoomStep : factor / ZoomStep);
  if ((factor < 1 && next > 1) || (factor > 1 && next < 1)) return 1;
  return next;
}

double Fit(int64_t picture, int view) {
  const double room = std::max(view, 1);
  if (picture <= room) return 1;
  double factor = room / static_cast<double>(picture);
  while (ViewExtent(picture, factor) > room) factor = std::nextafter(factor, 0.0);
  return std::max(factor, MinZoomX);
}
}  // namespace

GraphScale ZoomedIn(GraphScale scale) {
  const double x = std::min(Step(scale.X, true), std::max(scale.X, MaxZoom));
  // Down follows across: it grows only while it is below the new across factor.
  double y = std::min(Step(scale.Y, true), std::max(x, scale.Y));
  y = std::min(y, std::max(scale.Y, MaxZoom));
  return {x, y};
}

GraphScale ZoomedOut(GraphScale scale) {
  const double x = std::max(Step(scale.X, false), std::min(scale.X, MinZoomX));
  const double y = std::max(Step(scale.Y, false), std::min(scale.Y, MinZoomY));
  return {x, y};
}

GraphScale FitScale(int64_t pictureWidth, int64_t pictureHeight, int viewWidth, int viewHeight) {
  return {Fit(pictureWidth, viewWidth), Fit(pictureHeight, viewHeight)};
}

int64_t ViewExtent(int64_t picture, double factor) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(picture) * factor));
}

}  // namespace zandorim
