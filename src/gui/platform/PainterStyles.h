#pragma once
// What the system's pens and brushes are on Qt, and how the old calls' boxes and rays become
// QPainter's rectangles and angles; shared by the raster painter and the vector painter, so
// that a picture and its vector copy use the same colours and the same geometry.

#include <QColor>
#include <QRect>
#include <QRgb>

#include "draw/Painter.h"

namespace zandorim {

// The rectangle QPainter outlines for the box (right and bottom edges outside it).
inline QRect OutlineRect(PictureBox b) { return QRect(b.Left, b.Top, b.Right - b.Left - 1, b.Bottom - b.Top - 1); }
// The pixels the box covers.
inline QRect FillRect(PictureBox b) { return QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top); }

int PenWidth(PenStyle pen);
QRgb PenColor(PenStyle pen);
QColor BrushColor(BrushStyle brush);

// The arc of the box from the ray towards start counterclockwise to the ray towards end, in
// QPainter's sixteenths of a degree; the same ray twice is the whole ellipse.
struct ArcAngles {
  int Start = 0;
  int Span = 0;
};
ArcAngles ArcAnglesOf(PictureBox box, PicturePoint start, PicturePoint end);

}  // namespace zandorim
