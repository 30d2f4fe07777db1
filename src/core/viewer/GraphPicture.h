#pragma once
// GraphPicture: the viewer's drawing of a whole reachability graph, 4500 × 1800 pixels.
// Nothing outside it can be scrolled to, so nothing outside it can be seen or pointed at.

inline constexpr int GraphPictureWidth = 4500;
inline constexpr int GraphPictureHeight = 1800;

// Whether the picture point (x, y) lies inside the picture.
constexpr bool InGraphPicture(long long x, long long y) {
  return x >= 0 && x < GraphPictureWidth && y >= 0 && y < GraphPictureHeight;
}
