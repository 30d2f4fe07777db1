#pragma once

namespace zandorim {

// GraphPicture: the first 4500 × 1800 pixels of the drawing of a reachability graph, the
// picture the exports draw. The viewer's picture starts with it and goes on as far as the
// graph does.

inline constexpr int GraphPictureWidth = 4500;
inline constexpr int GraphPictureHeight = 1800;

// Whether the picture point (x, y) lies inside the picture.
constexpr bool InGraphPicture(long long x, long long y) {
  return x >= 0 && x < GraphPictureWidth && y >= 0 && y < GraphPictureHeight;
}

}  // namespace zandorim
