#pragma once
// GraphScale: how far the viewer's picture is enlarged or shrunk, across and down: a view
// pixel per picture pixel. At 1 × 1 the picture shows as drawn (one pixel a pixel).
//
// Zooming multiplies both factors by √2 (zoom in) or divides them (zoom out), and a factor
// that passes 1 stops at 1, so that normal size is always met on the way. Across, a factor
// reaches from 1/2^24 (a level of millions of nodes in a pane's width) to 4; down, zooming
// out stops at 1/4 (levels 17.5 pixels apart, still rows of their own), since trees are far
// wider than deep. Zooming in lets the down factor follow the across factor, so that after a
// fit of a wide tree the levels keep their rows until the nodes have grown to them.
// "Fit to window" sets each factor on its own to show the whole picture in the view, never
// above 1.

#include <cstdint>

namespace zandorim {

struct GraphScale {
  double X = 1;
  double Y = 1;

  bool operator==(const GraphScale&) const = default;
  bool IsNormal() const { return X == 1 && Y == 1; }
  // Both factors 1 or more: the picture drawn at normal size, each pixel enlarged.
  bool Enlarges() const { return X >= 1 && Y >= 1; }
};

inline constexpr double ZoomStep = 1.4142135623730951;
inline constexpr double MaxZoom = 4;
inline constexpr double MinZoomX = 1.0 / (1 << 24);
inline constexpr double MinZoomY = 0.25;

GraphScale ZoomedIn(GraphScale scale);
GraphScale ZoomedOut(GraphScale scale);
// The scale that shows a picture of the size whole in a view of the size.
GraphScale FitScale(int64_t pictureWidth, int64_t pictureHeight, int viewWidth, int viewHeight);

// The view's extent of a picture extent at a factor: every pixel that shows part of it.
int64_t ViewExtent(int64_t picture, double factor);

}  // namespace zandorim
