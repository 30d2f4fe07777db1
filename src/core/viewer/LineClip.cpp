#include "viewer/LineClip.h"

#include <cmath>

#include "viewer/GraphPicture.h"

namespace zandorim {

namespace {
constexpr double Left = -1, Top = -1, Right = GraphPictureWidth, Bottom = GraphPictureHeight;

bool InFrame(PicturePoint p) { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }

// Liang-Barsky: narrows [t0, t1] to the parameters where the line is on the inner side of
// one edge; false when nothing is left.
bool Narrow(double p, double q, double& t0, double& t1) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > t1) return false;
    if (t > t0) t0 = t;
  } else {
    if (t < t0) return false;
    if (t < t1) t1 = t;
  }
  return true;
}

PicturePoint At(PicturePoint from, double dx, double dy, double t) {
  return {static_cast<int>(std::lround(from.X + t * dx)), static_cast<int>(std::lround(from.Y + t * dy))};
}
}  // namespace

std::optional<PictureLine> ClipToGraphPicture(PicturePoint from, PicturePoint to) {
  if (InFrame(from) && InFrame(to)) return PictureLine{from, to};
  const double dx = static_cast<double>(to.X) - from.X;
  const double dy = static_cast<double>(to.Y) - from.Y;
  double t0 = 0, t1 = 1;
  if (!Narrow(-dx, from.X - Left, t0, t1) || !Narrow(dx, Right - from.X, t0, t1) ||
      !Narrow(-dy, from.Y - Top, t0, t1) || !Narrow(dy, Bottom - from.Y, t0, t1))
    return std::nullopt;
  const PicturePoint start = t0 > 0 ? At(from, dx, dy, t0) : from;
  const PicturePoint end = t1 < 1 ? At(from, dx, dy, t1) : to;
  // A line that only grazes the frame puts no pixel into the picture.
  const bool touches = (start.X > Left || end.X > Left) && (start.X < Right || end.X < Right) &&
                       (start.Y > Top || end.Y > Top) && (start.Y < Bottom || end.Y < Bottom);
  if (!touches) return std::nullopt;
  return PictureLine{start, end};
}

}  // namespace zandorim
