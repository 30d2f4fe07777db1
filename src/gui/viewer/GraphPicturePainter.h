#pragma once
// The painter of GraphPicture: QtPainter, with thin black (and grey) lines set straight into the
// picture's pixels, a row's run at a time, on exactly the points of the line stepper. A line
// costs the rows it shows on the image, not its length: a graph of half a million nodes sends
// lines across the whole picture by the hundred thousand. Boxes of one colour are filled straight into the pixels
// too: the zoomed-out picture is made of them, a column of a band at a time.

#include "QtPainter.h"

namespace zandorim {

class GraphPicturePainter : public QtPainter {
 public:
  // The image must have 32 bits a pixel (Format_RGB32); origin is the picture point at its
  // top-left pixel.
  explicit GraphPicturePainter(QImage& image, QPoint origin = {});

  void Line(PicturePoint from, PicturePoint to) override;
  void FillBox(PictureBox box, BrushStyle brush) override;

 private:
  // Sets the pixels left..right of the picture's rows top..bottom that lie on the image.
  void Fill(long long top, long long bottom, long long left, long long right, QRgb color);
};

}  // namespace zandorim
