#include "GraphPicturePainter.h"

#include <algorithm>

#include "PainterStyles.h"
#include "draw/LineStepper.h"

GraphPicturePainter::GraphPicturePainter(QImage& image, QPoint origin) : QtPainter(image, origin) {}

void GraphPicturePainter::Line(PicturePoint from, PicturePoint to) {
  if ((Pen() != PenStyle::Thin && Pen() != PenStyle::Grey) || Inverted()) {
    QtPainter::Line(from, to);
    return;
  }
  const QRgb color = PenColor(Pen());
  const long long ax = std::abs(static_cast<long long>(to.X) - from.X);
  const long long ay = std::abs(static_cast<long long>(to.Y) - from.Y);
  if (ax < ay) {
    StepLine(from, to, [this, color](int x, int y) { Fill(y, y, x, x, color); });
    return;
  }
  // Along x the stepper moves one pixel a step, and y changes where its remainder wraps
  // (LineStepper.h): the points between two changes are one run of a row, set at once.
  const long long steps = ax;
  const int sx = to.X < from.X ? -1 : 1, sy = to.Y < from.Y ? -1 : 1;
  long long rest = steps;
  long long i = 0;
  int y = from.Y;
  while (i < steps) {
    long long run = ay == 0 ? steps - i : (2 * steps - rest + 2 * ay - 1) / (2 * ay);
    if (run > steps - i) run = steps - i;
    const long long first = from.X + sx * i, last = from.X + sx * (i + run - 1);
    Fill(y, y, std::min(first, last), std::max(first, last), color);
    rest += 2 * ay * run - 2 * steps;
    y += sy;
    i += run;
  }
}

void GraphPicturePainter::FillBox(PictureBox box, BrushStyle brush) {
  if (Inverted() || brush == BrushStyle::Null) {
    QtPainter::FillBox(box, brush);
    return;
  }
  Fill(box.Top, static_cast<long long>(box.Bottom) - 1, box.Left, static_cast<long long>(box.Right) - 1, BrushColor(brush).rgb());
}

void GraphPicturePainter::Fill(long long top, long long bottom, long long left, long long right, QRgb color) {
  top = std::max(top - Origin().y(), 0LL);
  bottom = std::min(bottom - Origin().y(), static_cast<long long>(Height()) - 1);
  left = std::max(left - Origin().x(), 0LL);
  right = std::min(right - Origin().x(), static_cast<long long>(Width()) - 1);
  if (left > right) return;
  for (long long y = top; y <= bottom; ++y) {
    QRgb* row = Row(static_cast<int>(y));
    std::fill(row + left, row + right + 1, color);
  }
}
