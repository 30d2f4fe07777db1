/*
 * Judges a click against the elements by comparing distances along x and y separately, so each
 * reach is a square and its limit still counts. Distances to elements are taken in picture
 * coordinates, the rim of the canvas in client coordinates.
 */
#include "editor/EditRules.h"

#include <cstdlib>

namespace zandorim {

namespace {

bool Within(int a, int b, int distance) { return std::abs(a - b) <= distance; }

}  // namespace

bool CanPlaceVertex(const TPointArray& elements, const CanvasView& view, PicturePoint c) {
  const PicturePoint p = view.PictureAt(c);
  for (const TPoint& e : elements)
    if (e.IsVertex() && Within(p.X, e.X1, 40) && Within(p.Y, e.Y1, 40)) return false;
  // With this edge in view x must be at least 41; once scrolled away from it, 22 is enough.
  if (c.X <= 40 && view.Scroll.X == 0) return false;
  if (c.Y <= 40 && view.Scroll.Y == 0) return false;
  return c.X > 21 && c.X < view.ClientWidth - 40 && c.Y > 21 && c.Y < view.ClientHeight - 30;
}

bool HitVertex(const TPoint& e, const CanvasView& view, PicturePoint c) {
  const PicturePoint p = view.PictureAt(c);
  return e.Kind < KindPlaceToTransition && e.X1 != 0 && e.Y1 != 0 && Within(p.X, e.X1, 10) && Within(p.Y, e.Y1, 10);
}

bool HitForDelete(const TPoint& e, const CanvasView& view, PicturePoint c) {
  const PicturePoint p = view.PictureAt(c);
  if (Within(p.X, e.X1, 10) && Within(p.Y, e.Y1, 10)) return true;
  return e.IsEdge() && Within(p.X, e.X2, 10) && Within(p.Y, e.Y2, 10);
}

}  // namespace zandorim
