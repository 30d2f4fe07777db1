#pragma once
// Painter over any QPainter that is already active (on an SVG generator, a PDF writer, a
// printer), drawing shapes rather than pixels: the same calls the screen's picture gets,
// with its pens, brushes, boxes and system font, so that what is exported or printed is
// what is drawn. The caller sets the painter's transform (scale, page offset, clipping).
//
// Strokes run through the middle of the pixels the screen's picture sets, fills cover the
// pixels it fills. Inverting drawing exists for outlines dragged over the screen and undone
// again; here it draws nothing, which is what drawing the same thing twice leaves.

#include <QPainter>

#include "draw/Painter.h"

namespace zandorim {

class VectorPainter : public Painter {
 public:
  explicit VectorPainter(QPainter& painter);

  void SelectPen(PenStyle pen) override { pen_ = pen; }
  void SelectBrush(BrushStyle brush) override { brush_ = brush; }
  void SetInvert(bool invert) override { invert_ = invert; }
  void FillBox(PictureBox box, BrushStyle brush) override;
  void Ellipse(PictureBox box) override;
  void Line(PicturePoint from, PicturePoint to) override;
  void FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) override;
  void Arc(PictureBox box, PicturePoint start, PicturePoint end) override;
  void FillEllipse(PictureBox box, BrushStyle brush) override;
  void FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) override;
  void TextOut(PicturePoint topLeft, std::string_view text) override;

 private:
  // Sets the painter's pen to the selected one; false for the null pen.
  bool UsePen();
  void UseFill(BrushStyle brush);

  QPainter& painter_;
  PenStyle pen_ = PenStyle::Thin;
  BrushStyle brush_ = BrushStyle::White;
  bool invert_ = false;
};

}  // namespace zandorim
