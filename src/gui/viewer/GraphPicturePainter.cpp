#include "GraphPicturePainter.h"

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
  const QRgb black = qRgb(0, 0, 0);
  StepLine(from, to, [&](int x, int y) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) && static_cast<unsigned>(y) < static_cast<unsigned>(height_))
      reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_)[x] = black;
  });
}
