#pragma once
// Where a click may place a vertex and what it hits. A click arrives at client point c of
// the canvas; its picture point is p = c + the scroll position.

#include "draw/Painter.h"
#include "editor/TPoint.h"

namespace zandorim {

// The canvas as the rules see it: its scroll position and the size of its client area.
struct CanvasView {
  PicturePoint Scroll;
  int ClientWidth = 0;
  int ClientHeight = 0;

  PicturePoint PictureAt(PicturePoint c) const { return {c.X + Scroll.X, c.Y + Scroll.Y}; }
};

// A vertex may stand at c unless another vertex lies within 40 pixels in both directions, c
// is within 40 pixels of the picture's left or top edge while that edge is in view, or c is
// at the client area's rim (x <= 21, y <= 21, x >= width - 40, y >= height - 30).
bool CanPlaceVertex(const TPointArray& elements, const CanvasView& view, PicturePoint c);
// A vertex (kind below 502, centre not on an axis) whose centre is within 10 pixels of p in
// both directions.
bool HitVertex(const TPoint& element, const CanvasView& view, PicturePoint c);
// An element with its centre, or an edge with either end, within 10 pixels of p in both
// directions.
bool HitForDelete(const TPoint& element, const CanvasView& view, PicturePoint c);

}  // namespace zandorim
