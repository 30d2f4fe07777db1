#pragma once
// Painter over a QImage with the pixel conventions of the old drawing calls: antialiasing
// off, boxes without their right and bottom edges, lines from our own stepper (first point
// drawn, last not), winding-filled polygons as regions, text in the system font
// (SystemFont) on an opaque white box.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include "draw/Painter.h"

namespace zandorim {

class QtPainter : public Painter {
 public:
  // Draws into the image, which must have 32 bits a pixel (Format_RGB32); origin is the
  // picture point at the image's top-left pixel.
  explicit QtPainter(QImage& image, QPoint origin = {});

  void SelectPen(PenStyle pen) override;
  void SelectBrush(BrushStyle brush) override;
  void SetInvert(bool invert) override;
  void FillBox(PictureBox box, BrushStyle brush) override;
  void Ellipse(PictureBox box) override;
  void Line(PicturePoint from, PicturePoint to) override;
  void FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) override;
  void Arc(PictureBox box, PicturePoint start, PicturePoint end) override;
  void FillEllipse(PictureBox box, BrushStyle brush) override;
  void FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) override;
  void TextOut(PicturePoint topLeft, std::string_view text) override;
  void MarkingTextOut(PicturePoint topLeft, std::string_view text) override;

 protected:
  // For painters that set pixels themselves: the picture's row y (0 <= y < Height()), its
  // size, the pen, and whether drawing inverts.
  QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PenStyle Pen() const { return pen_; }
  bool Inverted() const { return invert_; }
  QPoint Origin() const { return origin_; }

 private:
  void UsePen();
  void FillRegion(const QRegion& region, BrushStyle brush);
  // The elliptic region of the box; the last shape is kept, as the same disc recurs.
  QRegion EllipticRegion(PictureBox box);
  // Sets one pixel of the picture to the pen's colour (or inverts it), if it lies on the image.
  void Plot(int x, int y);

  QPoint origin_;
  QPainter painter_;
  // The image's pixels and size, taken once: Plot runs for every pixel of every line.
  uchar* bits_ = nullptr;
  qsizetype bytesPerLine_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool invert_ = false;
  QRegion ellipse_;  // of the size ellipseSize_, at (0, 0)
  QSize ellipseSize_;
  PenStyle pen_ = PenStyle::Thin;
  QRgb penColor_ = qRgb(0, 0, 0);
  BrushStyle brush_ = BrushStyle::White;
};

}  // namespace zandorim
