/*
 * Measures how near lines pass to vertices and counts what makes a picture hard to read. Distances
 * are box distances, the larger of the x and y differences, matching the square zones the editor
 * keeps around vertices.
 */
#include "PictureGeometry.h"

#include <algorithm>
#include <cmath>

#include "editor/NetDrawing.h"

namespace zandorim {

double BoxDistanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b) {
  // max(|u(t)|, |w(t)|) is convex and piecewise linear in t: its least value on [0, 1] lies
  // at an end or where |u| = |w|, u = 0 or w = 0.
  const double ux = a.X - p.X, uy = a.Y - p.Y;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const auto at = [&](double t) { return std::max(std::abs(ux + t * dx), std::abs(uy + t * dy)); };
  double best = std::min(at(0), at(1));
  const auto consider = [&](double numerator, double denominator) {
    // Both sides change at the same rate here, so there is no single crossing to try. For a
    // segment of no length every case is skipped and the distance to its one point remains.
    if (denominator == 0) return;
    const double t = numerator / denominator;
    if (t > 0 && t < 1) best = std::min(best, at(t));
  };
  // With p (0,0), a (-10,20) and b (30,-20), the ends give 20 and 30, but t = 30/80 gives u = w =
  // 5, the least.
  consider(uy - ux, dx - dy);   // u = w
  consider(-uy - ux, dx + dy);  // u = -w
  consider(-ux, dx);            // u = 0
  consider(-uy, dy);            // w = 0
  return best;
}

PictureFaults FindPictureFaults(const TPointArray& elements) {
  std::vector<PicturePoint> vertices;
  for (const TPoint& e : elements)
    if (e.IsVertex()) vertices.push_back({e.X1, e.Y1});
  PictureFaults faults;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const PicturePoint v = vertices[i];
    // Only the centre counts here; unlike FitsPicture, this leaves no room for the label.
    if (v.X < PictureMargin || v.Y < PictureMargin || v.X >= PictureSize || v.Y >= PictureSize) ++faults.OffPicture;
    for (size_t j = i + 1; j < vertices.size(); ++j)
      if (std::abs(v.X - vertices[j].X) < VertexSpacing && std::abs(v.Y - vertices[j].Y) < VertexSpacing)
        ++faults.CrowdedPairs;
  }
  for (const TPoint& e : elements)
    if (e.IsEdge() && LinePassesNearVertex(elements, SourceEnd(e), Centre(e))) ++faults.DetourEdges;
  return faults;
}

bool Cross(PicturePoint a, PicturePoint b, PicturePoint c, PicturePoint d) {
  if (a == c || a == d || b == c || b == d) return false;
  const auto side = [](PicturePoint p, PicturePoint q, PicturePoint r) {
    // Widened before multiplying, as two differences of 50000 already overflow a 32-bit product.
    const long long cross = (long long)(q.X - p.X) * (r.Y - p.Y) - (long long)(q.Y - p.Y) * (r.X - p.X);
    return (cross > 0) - (cross < 0);
  };
  // An end lying on the other line gives side 0, so touching and collinear segments do not cross.
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

}  // namespace zandorim
