#include "GraphPicturePainter.h"

#include <algorithm>

#include "draw/LineStepper.h"

GraphPicturePainter::GraphPicturePainter(QImage& image, QPoint origin) : QtPainter(image, origin) {}

void GraphPicturePainter::Line(PicturePoint from, PicturePoint to) {
  if (Pen() != PenStyle::Thin || Inverted()) {
    QtPainter::Line(from, to);
    return;
  }
  const long long ax = std::abs(static_cast<long long>(to.X) - from.X);
  const long long ay = std::abs(static_cast<long long>(to.Y) - from.Y);
  if (ax < ay) {
    StepLine(from, to, [this](int x, int y) { Blacken(y, x, x); });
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
    Blacken(y, std::min(first, last), std::max(first, last));
    rest += 2 * ay * run - 2 * steps;
    y += sy;
    i += run;
  }
}

void GraphPicturePainter::Blacken(long long y, long long left, long long right) {
  y -= Origin().y();
  left -= Origin().x();
  right -= Origin().x();
  if (y < 0 || y >= Height()) return;
  left = std::max(left, 0LL);
  right = std::min(right, static_cast<long long>(Width()) - 1);
  if (left > right) return;
  QRgb* row = Row(static_cast<int>(y));
  std::fill(row + left, row + right + 1, qRgb(0, 0, 0));
}
