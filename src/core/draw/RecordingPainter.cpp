/*
 * Turns each drawing call into one line of text appended to Calls, so the order of the lines is
 * the order of the drawing. A line starts with a word for the call, and its arguments follow,
 * parted by spaces, with commas inside a point, box or size. The Text overloads spell out the
 * values for these lines, and CallsOf picks lines out again by their first word. MarkingTextOut
 * has no override here, so Painter passes it to TextOut and a position's marking is kept as a Text
 * line.
 */
#include "draw/RecordingPainter.h"

namespace zandorim {

namespace {

std::string Text(PicturePoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }
std::string Text(PictureBox b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + "," + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom);
}
const char* Text(PenStyle pen) {
  switch (pen) {
    case PenStyle::Null: return "Null";
    case PenStyle::Thin: return "Thin";
    case PenStyle::Thick: return "Thick";
    case PenStyle::White: return "White";
    case PenStyle::Grey: return "Grey";
  }
  // Reached only by a value that is none of the enumerators, since each of them returns above.
  return "?";
}
const char* Text(BrushStyle brush) {
  switch (brush) {
    case BrushStyle::Null: return "Null";
    case BrushStyle::White: return "White";
    case BrushStyle::Black: return "Black";
    case BrushStyle::LightGrey: return "LightGrey";
    case BrushStyle::Green: return "Green";
    case BrushStyle::Blue: return "Blue";
    case BrushStyle::Red: return "Red";
    case BrushStyle::MarkGrey: return "MarkGrey";
    case BrushStyle::MarkGreen: return "MarkGreen";
  }
  return "?";
}

}  // namespace

void RecordingPainter::SelectPen(PenStyle pen) { Calls.push_back(std::string("Pen ") + Text(pen)); }
void RecordingPainter::SelectBrush(BrushStyle brush) { Calls.push_back(std::string("Brush ") + Text(brush)); }
void RecordingPainter::SetInvert(bool invert) { Calls.push_back(invert ? "Invert on" : "Invert off"); }
void RecordingPainter::FillBox(PictureBox box, BrushStyle brush) {
  Calls.push_back("FillBox " + Text(box) + " " + Text(brush));
}
void RecordingPainter::Ellipse(PictureBox box) { Calls.push_back("Ellipse " + Text(box)); }
void RecordingPainter::Line(PicturePoint from, PicturePoint to) {
  Calls.push_back("Line " + Text(from) + " " + Text(to));
}
void RecordingPainter::FillPolygon(std::span<const PicturePoint> corners, BrushStyle brush) {
  std::string call = "Polygon";
  // Corners 0,0 4,0 4,3 in Black give "Polygon 0,0 4,0 4,3 Black"; no corners give "Polygon
  // Black".
  for (PicturePoint p : corners) call += " " + Text(p);
  Calls.push_back(call + " " + Text(brush));
}
void RecordingPainter::Arc(PictureBox box, PicturePoint start, PicturePoint end) {
  Calls.push_back("Arc " + Text(box) + " " + Text(start) + " " + Text(end));
}
void RecordingPainter::FillEllipse(PictureBox box, BrushStyle brush) {
  Calls.push_back("FillEllipse " + Text(box) + " " + Text(brush));
}
void RecordingPainter::FrameEllipse(PictureBox box, BrushStyle brush, int width, int height) {
  Calls.push_back("FrameEllipse " + Text(box) + " " + Text(brush) + " " + std::to_string(width) + "," +
                  std::to_string(height));
}
void RecordingPainter::TextOut(PicturePoint topLeft, std::string_view text) {
  Calls.push_back("Text " + Text(topLeft) + " " + std::string(text));
}

std::vector<std::string> RecordingPainter::CallsOf(std::string_view word) const {
  std::vector<std::string> found;
  for (const std::string& call : Calls) {
    // The size test keeps call[word.size()] inside the text, and the space makes the match a whole
    // word: "Fill" finds neither FillBox nor FillEllipse.
    if (call.size() > word.size() && call.compare(0, word.size(), word) == 0 && call[word.size()] == ' ')
      found.push_back(call);
  }
  return found;
}

}  // namespace zandorim
