#include "GraphPicturePainter.h"

#include <algorithm>

#include "draw/LineStepper.h"

GraphPicturePainter::GraphPicturePainter(QImage& image)
    : QtPainter(image),
      bits_(image.bits()),
      bytesPerLine_(image.bytesPerLine()),
      width_(image.width()),
      height_(image.height()) {}

void GraphPicturePainter::SelectPen(PenStyle pen) {
  thin_ = pen == PenStyle::Thin;
  QtPainter::SelectPen(pen);
}

void GraphPicturePainter::SetInvert(bool invert) {
  invert_ = invert;
  QtPainter::SetInvert(invert);
}

void GraphPicturePainter::Line(PicturePoint from, PicturePoint to) {
  if (!thin_ || invert_) {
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
  if (y < 0 || y >= height_) return;
  left = std::max(left, 0LL);
  right = std::min(right, static_cast<long long>(width_) - 1);
  if (left > right) return;
  QRgb* row = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
  std::fill(row + left, row + right + 1, qRgb(0, 0, 0));
}
