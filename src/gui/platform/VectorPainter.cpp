/*
 * Translates the drawing calls into shapes on a QPainter it borrows. Each call sets the pen or
 * brush it depends on just before drawing, because earlier calls leave theirs behind. The selected
 * pen serves lines, arcs and ellipse outlines, and the selected brush fills Ellipse; the other
 * fills get their brush as an argument. While inversion is on, the drawing methods here return at
 * once.
 */
#include "VectorPainter.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygonF>

#include "PainterStyles.h"
#include "SystemFont.h"

namespace zandorim {

namespace {
// The middle of the pixel (x, y), where a one-pixel stroke through it runs.
QPointF PixelMiddle(PicturePoint p, double penWidth) { return {p.X + penWidth / 2, p.Y + penWidth / 2}; }
}  // namespace

// The painter must outlive this object, and it keeps the hint and font set here afterwards.
VectorPainter::VectorPainter(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setFont(SystemFont());
}

bool VectorPainter::UsePen() {
  if (pen_ == PenStyle::Null) {
    painter_.setPen(Qt::NoPen);
    return false;
  }
  // Line and Arc stop when this method returns false, but Ellipse ignores the result, as its brush
  // may still fill without an outline.
  painter_.setPen(QPen(QColor(PenColor(pen_)), PenWidth(pen_), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  return true;
}

void VectorPainter::UseFill(BrushStyle brush) {
  // Without this, a pen left by an earlier outline would stroke the edge and make the fill larger.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(BrushColor(brush));
}

void VectorPainter::FillBox(PictureBox box, BrushStyle brush) {
  if (invert_ || brush == BrushStyle::Null) return;
  painter_.fillRect(FillRect(box), BrushColor(brush));
}

void VectorPainter::Ellipse(PictureBox box) {
  if (invert_) return;
  UsePen();
  if (brush_ == BrushStyle::Null)
    painter_.setBrush(Qt::NoBrush);
  else
    painter_.setBrush(BrushColor(brush_));
  // Half a pixel moves the outline from pixel borders to pixel middles: a one-pixel stroke at x =
  // 10 then covers 10 to 11 instead of straddling 10.
  painter_.drawEllipse(QRectF(OutlineRect(box)).translated(0.5, 0.5));
}

void VectorPainter::Line(PicturePoint from, PicturePoint to) {
  if (invert_ || !UsePen()) return;
  const double width = PenWidth(pen_);
  // From (10, 20), width 1 starts at (10.5, 20.5) and width 3 at (11.5, 21.5), the middle of the
  // three-pixel square with its corner at (10, 20).
  painter_.drawLine(PixelMiddle(from, width), PixelMiddle(to, width));
}

void VectorPainter::FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) {
  if (invert_ || brush == BrushStyle::Null) return;
  QPolygonF polygon;
  for (PicturePoint p : corners) polygon << QPointF(p.X, p.Y);
  UseFill(brush);
  painter_.drawPolygon(polygon, Qt::WindingFill);
}

void VectorPainter::Arc(PictureBox box, PicturePoint start, PicturePoint end) {
  if (invert_ || !UsePen()) return;
  const ArcAngles angles = ArcAnglesOf(box, start, end);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawArc(QRectF(OutlineRect(box)).translated(0.5, 0.5), angles.Start, angles.Span);
}

void VectorPainter::FillEllipse(PictureBox box, BrushStyle brush) {
  if (invert_ || brush == BrushStyle::Null) return;
  UseFill(brush);
  // Not shifted by half a pixel as outlines are, since a fill's edges belong on pixel borders.
  painter_.drawEllipse(QRectF(FillRect(box)));
}

void VectorPainter::FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) {
  if (invert_ || brush == BrushStyle::Null) return;
  const QRectF outside(FillRect(box));
  QPainterPath ring;
  // Between the two ellipses a point lies within one outline, an odd count, and is filled; within
  // both it is left open. A 20-wide box with width 3 gets a 14-wide hole.
  ring.setFillRule(Qt::OddEvenFill);
  ring.addEllipse(outside);
  ring.addEllipse(outside.adjusted(width, height, -width, -height));
  UseFill(brush);
  painter_.drawPath(ring);
}

void VectorPainter::TextOut(PicturePoint topLeft, std::string_view text) {
  if (invert_) return;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Measured in the painter's current font, so that the box fits the text drawn over it.
  const QFontMetrics metrics = painter_.fontMetrics();
  // The opaque box behind the text, as the screen's picture has it.
  painter_.fillRect(QRect(topLeft.X, topLeft.Y, metrics.horizontalAdvance(s), metrics.height()), Qt::white);
  painter_.setPen(Qt::black);
  painter_.drawText(QRect(topLeft.X, topLeft.Y, 1000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
}

}  // namespace zandorim
