/*
 * Draws into one image by two routes: QPainter for fills, ellipses, arcs and text, and direct
 * writes to the pixel memory for lines. Callers give picture coordinates; the painter's
 * translation and the subtraction in Plot must use the same origin for the two routes to meet. The
 * selected pen, brush and inversion persist between calls, while the fill methods take their brush
 * as an argument.
 */
#include "QtPainter.h"

#include <algorithm>
#include <vector>

#include <QPolygon>
#include <QRegion>

#include "PainterStyles.h"
#include "SystemFont.h"
#include "draw/LineStepper.h"

namespace zandorim {

// The image must outlive this object and keep its pixel buffer, since both the painter and the raw
// pointer refer to it.
QtPainter::QtPainter(QImage& image, QPoint origin)
    : origin_(origin), painter_(&image) {
  // Taken once the painter is on the image, so that no later detach can move the pixels.
  bits_ = image.bits();
  bytesPerLine_ = image.bytesPerLine();
  width_ = image.width();
  height_ = image.height();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.translate(-origin);
  painter_.setFont(SystemFont());
  // Together with the opaque mode this paints the white box behind text.
  painter_.setBackground(Qt::white);
  painter_.setBackgroundMode(Qt::OpaqueMode);
}

void QtPainter::SelectPen(PenStyle pen) {
  pen_ = pen;
  penColor_ = PenColor(pen);
}
void QtPainter::SelectBrush(BrushStyle brush) { brush_ = brush; }
void QtPainter::SetInvert(bool invert) {
  invert_ = invert;
  // This mode flips what is already there whatever the colour drawn, so the same shape drawn twice
  // restores the picture.
  painter_.setCompositionMode(invert ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_SourceOver);
}

void QtPainter::UsePen() {
  if (pen_ == PenStyle::Null)
    painter_.setPen(Qt::NoPen);
  else
    painter_.setPen(QPen(QColor(penColor_), PenWidth(pen_), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void QtPainter::FillRegion(const QRegion& region, BrushStyle brush) {
  if (brush == BrushStyle::Null) return;
  // The rectangles of a QRegion do not overlap, so inverting flips each pixel exactly once.
  for (const QRect& r : region) painter_.fillRect(r, BrushColor(brush));
}

void QtPainter::FillBox(PictureBox box, BrushStyle brush) { FillRegion(QRegion(FillRect(box)), brush); }

void QtPainter::Ellipse(PictureBox box) {
  UsePen();
  if (brush_ == BrushStyle::Null)
    painter_.setBrush(Qt::NoBrush);
  else
    painter_.setBrush(BrushColor(brush_));
  painter_.drawEllipse(OutlineRect(box));
}

void QtPainter::Plot(int x, int y) {
  // With origin (100, 50) the picture point (103, 52) becomes pixel (3, 2).
  x -= origin_.x();
  y -= origin_.y();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Inverting flips the three colour channels and keeps the top byte: 0xFFFFFFFF becomes
  // 0xFF000000, and a second pass brings it back.
  QRgb* pixel = Row(y) + x;
  *pixel = invert_ ? (*pixel ^ 0x00FFFFFF) : penColor_;
}

// Lines are set pixel by pixel straight into the image (the raster engine paints into the
// same memory): the stepper's points, each widened to the pen's square.
void QtPainter::Line(PicturePoint from, PicturePoint to) {
  const int width = PenWidth(pen_);
  if (width == 0) return;
  // Writing a fixed colour twice does no harm, but inverting twice does: at width 2, the steps at
  // x = 5 and x = 6 both cover x = 6, which would end up unchanged.
  if (width == 1 || !invert_) {
    StepLine(from, to, [&](int x, int y) {
      for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx) Plot(x + dx, y + dy);
    });
    return;
  }
  // Each pixel once, so that an inverted thick line drawn twice is gone.
  std::vector<QPoint> points;
  StepLine(from, to, [&](int x, int y) {
    for (int dy = 0; dy < width; ++dy)
      for (int dx = 0; dx < width; ++dx) points.emplace_back(x + dx, y + dy);
  });
  // std::unique drops only neighbouring duplicates, so equal points must first be brought
  // together.
  std::sort(points.begin(), points.end(),
            [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (QPoint p : points) Plot(p.x(), p.y());
}

void QtPainter::FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) {
  QPolygon polygon;
  for (PicturePoint p : corners) polygon << QPoint(p.X, p.Y);
  FillRegion(QRegion(polygon, Qt::WindingFill), brush);
}

void QtPainter::Arc(PictureBox box, PicturePoint start, PicturePoint end) {
  if (pen_ == PenStyle::Null) return;
  const ArcAngles angles = ArcAnglesOf(box, start, end);
  UsePen();
  painter_.setBrush(Qt::NoBrush);
  painter_.drawArc(OutlineRect(box), angles.Start, angles.Span);
}

QRegion QtPainter::EllipticRegion(PictureBox box) {
  const QRect rect = FillRect(box);
  // Only a change of size rebuilds the region; a box of the same size elsewhere reuses it,
  // shifted. The size starts out invalid, so the first real box builds it.
  if (rect.size() != ellipseSize_) {
    ellipseSize_ = rect.size();
    ellipse_ = QRegion(QRect(QPoint(0, 0), ellipseSize_), QRegion::Ellipse);
  }
  return ellipse_.translated(rect.topLeft());
}

void QtPainter::FillEllipse(PictureBox box, BrushStyle brush) { FillRegion(EllipticRegion(box), brush); }

void QtPainter::FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) {
  const QRegion region = EllipticRegion(box);
  // A pixel is inside if the region also holds the pixels that far to its left, right, top and
  // bottom. On a row covering x = 0 to 19 with width 2, the sideways shifts share 2 to 17, which
  // leaves 0, 1, 18 and 19 for the frame.
  const QRegion inside = region.translated(width, 0) & region.translated(-width, 0) & region.translated(0, height) &
                         region.translated(0, -height);
  FillRegion(region - inside, brush);
}

void QtPainter::MarkingTextOut(PicturePoint topLeft, std::string_view text) {
  painter_.setFont(MarkingFont());
  TextOut(topLeft, text);
  // TextOut draws in whatever font is set, so the system font must be back before the next call.
  painter_.setFont(SystemFont());
}

void QtPainter::TextOut(PicturePoint topLeft, std::string_view text) {
  painter_.setPen(Qt::black);
  // The rectangle serves to place the top-left corner; longer text runs past it unclipped.
  painter_.drawText(QRect(topLeft.X, topLeft.Y, 1000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace zandorim
