#pragma once
// A Painter that draws nothing: for walking a drawing only for what it computes (the nodes
// it places, the time it takes) when there is no picture to draw into.

#include "draw/Painter.h"

namespace zandorim {

class NullPainter : public Painter {
 public:
  void SelectPen(PenStyle) override {}
  void SelectBrush(BrushStyle) override {}
  void SetInvert(bool) override {}
  void FillBox(PictureBox, BrushStyle) override {}
  void Ellipse(PictureBox) override {}
  void Line(PicturePoint, PicturePoint) override {}
  void FillPolygon(std::span<const PicturePoint>, BrushStyle) override {}
  void Arc(PictureBox, PicturePoint, PicturePoint) override {}
  void FillEllipse(PictureBox, BrushStyle) override {}
  void FrameEllipse(PictureBox, BrushStyle, int, int) override {}
  void TextOut(PicturePoint, std::string_view) override {}
};

}  // namespace zandorim
