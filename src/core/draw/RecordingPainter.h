#pragma once
// A Painter that draws nothing and keeps every call as one line of text, such as
// "Ellipse 90,90,110,110" or "Text 96,92 3", for tests that check what is drawn where.

#include <string>
#include <vector>

#include "draw/Painter.h"

namespace zandorim {

class RecordingPainter : public Painter {
 public:
  std::vector<std::string> Calls;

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

  // The calls that start with the given word ("Line", "Text", ...).
  std::vector<std::string> CallsOf(std::string_view word) const;
};

}  // namespace zandorim
