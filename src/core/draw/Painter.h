#pragma once
// Painter: the drawing calls the system makes, written once in the core and carried out by
// a platform painter over a picture (or recorded by tests).
//
// Pixel conventions are those of the old drawing calls: a box's right and bottom edges are
// outside it; a line draws its first point and not its last, visiting the points of
// LineStepper; polygons fill by winding; arcs run counterclockwise as seen on the screen.

#include <span>
#include <string_view>

namespace zandorim {

struct PicturePoint {
  int X = 0;
  int Y = 0;
  bool operator==(const PicturePoint&) const = default;
};

// The pixels Left..Right-1 by Top..Bottom-1.
struct PictureBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const PictureBox&) const = default;
};

// The drawing tools of the editor: Thin 1 pixel, Thick 2 pixels, both black. The status
// line's frame adds two 1-pixel pens: White, and Grey RGB(128,128,128).
enum class PenStyle { Null, Thin, Thick, White, Grey };
// The viewer adds the fills of its nodes: light grey, green, blue and red; and, for the small
// marks of nodes zoomed out, where light grey and light green would fade into the white, a
// darker grey RGB(128,128,128) and a darker green RGB(0,160,0).
enum class BrushStyle { Null, White, Black, LightGrey, Green, Blue, Red, MarkGrey, MarkGreen };

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void SelectPen(PenStyle pen) = 0;
  virtual void SelectBrush(BrushStyle brush) = 0;
  // While on, every pixel drawn is inverted instead (drawing the same thing twice removes it).
  virtual void SetInvert(bool invert) = 0;

  // Fills the box with the brush, no outline.
  virtual void FillBox(PictureBox box, BrushStyle brush) = 0;
  // An ellipse inside the box: outlined with the pen, filled with the brush.
  virtual void Ellipse(PictureBox box) = 0;
  virtual void Line(PicturePoint from, PicturePoint to) = 0;
  // Fills the polygon (winding rule) with the brush; no outline.
  virtual void FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) = 0;
  // The part of the box's ellipse from the ray towards start counterclockwise to the ray
  // towards end, with the pen.
  virtual void Arc(PictureBox box, PicturePoint start, PicturePoint end) = 0;
  // Fills the elliptic region of the box with the brush.
  virtual void FillEllipse(PictureBox box, BrushStyle brush) = 0;
  // Paints the rim of the elliptic region of the box, width x height pixels thick.
  virtual void FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) = 0;
  // Text in the system font, black on an opaque white box whose top-left corner is given.
  virtual void TextOut(PicturePoint topLeft, std::string_view text) = 0;
  // A position's marking: text as TextOut writes it, in a font whose one-character box fits
  // inside the position's ring where the system font's would cut it.
  virtual void MarkingTextOut(PicturePoint topLeft, std::string_view text) { TextOut(topLeft, text); }
};

}  // namespace zandorim
