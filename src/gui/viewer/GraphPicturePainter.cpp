#include "GraphPicturePainter.h"

#include <algorithm>

#include "PainterStyles.h"
#include "draw/LineStepper.h"

namespace zandorim {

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
  // Along x the stepper moves one pixel a step, and point i lies round(i × ay / ax) rows from
  // the start, halves away from it (LineStepper.h): row k holds the points from
  // ⌈(2k − 1) × ax / 2ay⌉ on. Only the rows of the points on the image's columns are visited,
  // each run set at once, so that a long line costs the rows it shows.
  __extension__ using Wide = __int128;
  const long long n = ax;
  const int sx = to.X < from.X ? -1 : 1, sy = to.Y < from.Y ? -1 : 1;
  const long long left = Origin().x(), right = left + Width() - 1;
  const long long firstStep = std::max(0LL, sx > 0 ? left - from.X : from.X - right);
  const long long lastStep = std::min(n - 1, sx > 0 ? right - from.X : from.X - left);
  if (firstStep > lastStep) return;
  const auto rowOf = [&](long long i) { return static_cast<long long>((2 * Wide(i) * ay + n) / (2 * Wide(n))); };
  const auto firstOfRow = [&](long long k) {
    if (k <= 0) return 0LL;
    if (ay == 0) return n;
    return static_cast<long long>(((2 * Wide(k) - 1) * n + 2 * ay - 1) / (2 * Wide(ay)));
  };
  const long long top = Origin().y(), bottom = top + Height() - 1;
  const long long firstRow = std::max(rowOf(firstStep), sy > 0 ? top - from.Y : from.Y - bottom);
  const long long lastRow = std::min(rowOf(lastStep), sy > 0 ? bottom - from.Y : from.Y - top);
  for (long long k = firstRow; k <= lastRow; ++k) {
    const long long first = std::max(firstOfRow(k), firstStep), last = std::min(firstOfRow(k + 1) - 1, lastStep);
    if (first > last) continue;
    const long long x1 = from.X + sx * first, x2 = from.X + sx * last;
    const long long y = from.Y + sy * k;
    Fill(y, y, std::min(x1, x2), std::max(x1, x2), color);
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

}  // namespace zandorim
