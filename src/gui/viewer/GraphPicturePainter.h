#pragma once
// The painter of GraphPicture: QtPainter, with thin black lines set straight into the
// picture's pixels, a row's run at a time, on exactly the points of the line stepper. A line
// costs its rows, not its length: a graph of half a million nodes sends lines across the whole
// picture by the hundred thousand.

#include "QtPainter.h"

class GraphPicturePainter : public QtPainter {
 public:
  // The image must have 32 bits a pixel (Format_RGB32); origin is the picture point at its
  // top-left pixel.
  explicit GraphPicturePainter(QImage& image, QPoint origin = {});

  void Line(PicturePoint from, PicturePoint to) override;

 private:
  // Blackens the pixels left..right of the picture's row y that lie on the image.
  void Blacken(long long y, long long left, long long right);
};
