#pragma once
// The painter of GraphPicture: QtPainter, with thin black lines set straight into the
// picture's pixels, a row's run at a time, on exactly the points of the line stepper. A graph of half a million nodes sends lines across the whole picture by
// the hundred thousand, so this is where opening a large graph spends its time.

#include "QtPainter.h"

class GraphPicturePainter : public QtPainter {
 public:
  // The image must have 32 bits a pixel (Format_RGB32).
  explicit GraphPicturePainter(QImage& image);

  void Line(PicturePoint from, PicturePoint to) override;

 private:
  // Blackens the pixels left..right of row y that lie on the picture.
  void Blacken(long long y, long long left, long long right);
};
