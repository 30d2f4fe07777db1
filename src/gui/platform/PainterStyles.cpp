#include "PainterStyles.h"

#include <cmath>
#include <numbers>

namespace zandorim {

int PenWidth(PenStyle pen) { return pen == PenStyle::Thick ? 2 : pen == PenStyle::Null ? 0 : 1; }

QRgb PenColor(PenStyle pen) {
  switch (pen) {
    case PenStyle::White: return qRgb(255, 255, 255);
    case PenStyle::Grey: return qRgb(128, 128, 128);
    default: return qRgb(0, 0, 0);
  }
}

QColor BrushColor(BrushStyle brush) {
  switch (brush) {
    case BrushStyle::Black: return Qt::black;
    case BrushStyle::LightGrey: return QColor(192, 192, 192);  // the system's light grey brush
    case BrushStyle::Green: return QColor(0, 255, 0);
    case BrushStyle::Blue: return QColor(0, 0, 255);
    case BrushStyle::Red: return QColor(255, 0, 0);
    case BrushStyle::MarkGrey: return QColor(128, 128, 128);
    case BrushStyle::MarkGreen: return QColor(0, 160, 0);
    default: return Qt::white;
  }
}

namespace {
// The angle of the ray from the box's centre through p, counterclockwise from the x axis as
// seen on the screen, in degrees.
double RayAngle(PictureBox box, PicturePoint p) {
  const double cx = (box.Left + box.Right) / 2.0;
  const double cy = (box.Top + box.Bottom) / 2.0;
  return std::atan2(cy - p.Y, p.X - cx) * 180 / std::numbers::pi;
}
}  // namespace

ArcAngles ArcAnglesOf(PictureBox box, PicturePoint start, PicturePoint end) {
  const double from = RayAngle(box, start);
  double span = RayAngle(box, end) - from;
  while (span <= 0) span += 360;
  return {static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16))};
}

}  // namespace zandorim
