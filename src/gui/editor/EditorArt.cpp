/*
 * Paints the editor's pictures with QPainter at fixed pixel coordinates, so each drawing fits just
 * one picture size. The public functions prepare a pixmap and its background, then draw through
 * the shared helpers Arrow, Position and Bar. These helpers share the painter's state: Arrow and
 * Position leave their own brush behind, and both draw with the pen they find. The order of pen,
 * brush and helper calls therefore decides the colours.
 */
#include "EditorArt.h"

#include <QPainter>
#include <QPolygon>

namespace zandorim {

namespace {

// Colours of the 16-colour palette.
const QColor kGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kRed(128, 0, 0);

// The head is a triangle with its tip at the end point and two sides 6 long, 25 degrees either
// side of the shaft. The helper line runs from tip to tail because QLineF changes length and angle
// about its first point. From (9,20) to (22,20) its angle is 180, so the sides lie at 205 and 155
// degrees and the base corners fall near (16.6,22.5) and (16.6,17.5).
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QLineF line(to, from);
  QLineF side1 = line, side2 = line;
  side1.setLength(6);
  side2.setLength(6);
  side1.setAngle(line.angle() + 25);
  side2.setAngle(line.angle() - 25);
  p.setBrush(p.pen().color());
  p.drawPolygon(QPolygonF{to, side1.p2(), side2.p2()});
}

// The white filling hides whatever was drawn beneath; the outline takes the current pen.
void Position(QPainter& p, QPointF centre, double radius) {
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
}

// Uses neither pen nor brush of the painter, so a bar stays black between coloured strokes.
void Bar(QPainter& p, QRectF bar) { p.fillRect(bar, Qt::black); }

// Coordinates are for a 40 x 40 picture. A number without a case draws nothing and leaves the
// background as it is.
void DrawToolbarPicture(QPainter& p, int number) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  switch (number) {
    case 11: Position(p, {20, 20}, 11); break;
    case 12: Bar(p, {18, 7, 4, 26}); break;
    case 13:  // transition to position
      Bar(p, {5, 12, 3, 16});
      p.setPen(QPen(kNavy, 2));
      Arrow(p, {9, 20}, {22, 20});
      // Back to black, or the circle would get the arrow's navy outline.
      p.setPen(QPen(Qt::black, 2));
      Position(p, {30, 20}, 7);
      break;
    case 14:  // position to transition
      Position(p, {10, 20}, 7);
      p.setPen(QPen(kNavy, 2));
      Arrow(p, {18, 20}, {31, 20});
      Bar(p, {33, 12, 3, 16});
      break;
    case 15:
      Position(p, {20, 20}, 12);
      // Needed after Position, which left a white brush that would make the tokens hollow.
      p.setBrush(Qt::black);
      for (QPointF token : {QPointF(15, 16), QPointF(25, 16), QPointF(20, 25)}) p.drawEllipse(token, 2.5, 2.5);
      break;
    case 16:
      p.setPen(QPen(kNavy, 2));
      Arrow(p, {20, 20}, {20, 4});
      Arrow(p, {20, 20}, {20, 36});
      Arrow(p, {20, 20}, {4, 20});
      Arrow(p, {20, 20}, {36, 20});
      break;
    case 17:
      Position(p, {20, 20}, 10);
      p.setPen(QPen(kRed, 3));
      p.drawLine(QPointF(8, 8), QPointF(32, 32));
      p.drawLine(QPointF(32, 8), QPointF(8, 32));
      break;
    case 18:
      p.setPen(QPen(Qt::black, 1.5));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(12, 6, 16, 10));
      p.setBrush(kDarkGrey);
      // The three rectangles overlap on purpose: this one covers the foot of the upper sheet from
      // y = 15, and the next covers its own lower edge from y = 23.
      p.drawRect(QRectF(6, 15, 28, 12));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(11, 23, 18, 11));
      break;
    case 19:  // fire: a token passes through a transition
      Position(p, {9, 20}, 6);
      p.setPen(QPen(kNavy, 2));
      Arrow(p, {16, 20}, {36, 20});
      p.setPen(QPen(Qt::black, 2));
      Bar(p, {19, 8, 3, 24});
      // Replaces the navy brush left by Arrow, so that both tokens are filled black.
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(9, 20), 2, 2);
      p.drawEllipse(QPointF(29, 12), 2.5, 2.5);
      break;
    default: break;
  }
}

}  // namespace

QPixmap ToolbarBitmap(int number) {
  QPixmap pixmap(40, 40);
  pixmap.fill(kGrey);
  QPainter p(&pixmap);
  DrawToolbarPicture(p, number);
  return pixmap;
}

QPixmap PressedToolbarBitmap(int number) {
  QPixmap pixmap(40, 40);
  pixmap.fill(kGrey);
  QPainter p(&pixmap);
  // The pattern sets only part of the pixels, letting the grey show between the white ones.
  p.fillRect(pixmap.rect(), QBrush(Qt::white, Qt::Dense4Pattern));  // the checked face
  p.setPen(kDarkGrey);
  p.drawLine(0, 0, 39, 0);
  p.drawLine(0, 0, 0, 39);
  // Comes after the edge lines, so they stay on the border while the picture alone shifts by one
  // pixel; the bar of number 12 moves from x = 18 to x = 19.
  p.translate(1, 1);  // pushed in
  DrawToolbarPicture(p, number);
  return pixmap;
}

QPixmap GameBitmap(GamePicture picture) {
  QPixmap pixmap(32, 32);
  pixmap.fill(kGrey);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 3));
  switch (picture) {
    case GamePicture::Back: Arrow(p, {26, 16}, {5, 16}); break;
    case GamePicture::Forward: Arrow(p, {6, 16}, {27, 16}); break;
    case GamePicture::Reset:  // back to the start: an arrow to a bar
      p.fillRect(QRectF(4, 6, 3, 20), Qt::black);
      Arrow(p, {27, 16}, {9, 16});
      break;
    case GamePicture::Run:  // two steps ahead
      Arrow(p, {3, 16}, {15, 16});
      // Starts at the first arrow's tip, so the two read as one line with two heads.
      Arrow(p, {15, 16}, {28, 16});
      break;
  }
  return pixmap;
}

namespace {

// A 32 x 32 cursor: the shape in black with a white rim, its hot spot at the centre.
QCursor MakeCursor(EditorCursor kind) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Draws the whole shape with one pen, so that the two passes below cannot differ in outline. No
  // brush is used, which keeps the inside of the ring transparent.
  const auto draw = [&](const QColor& colour, int width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
      case EditorCursor::CR1:  // cross hair: place a vertex
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
        break;
      case EditorCursor::CR2:  // cross hair with an arrow: join two vertices
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
        p.drawLine(20, 6, 28, 6);
        p.drawLine(28, 6, 25, 3);
        p.drawLine(28, 6, 25, 9);
        break;
      case EditorCursor::CR3:  // a ring with a token: change a marking
        p.drawEllipse(QRect(8, 8, 16, 16));
        p.drawPoint(16, 16);
        p.drawLine(16, 0, 16, 6);
        p.drawLine(16, 26, 16, 31);
        break;
      case EditorCursor::CR4:  // a cross: delete
        p.drawLine(6, 6, 26, 26);
        p.drawLine(26, 6, 6, 26);
        break;
      case EditorCursor::CR5:  // four arrows: move
        p.drawLine(16, 2, 16, 30);
        p.drawLine(2, 16, 30, 16);
        p.drawLine(16, 2, 12, 6);
        p.drawLine(16, 2, 20, 6);
        p.drawLine(16, 30, 12, 26);
        p.drawLine(16, 30, 20, 26);
        p.drawLine(2, 16, 6, 12);
        p.drawLine(2, 16, 6, 20);
        p.drawLine(30, 16, 26, 12);
        p.drawLine(30, 16, 26, 20);
        break;
      case EditorCursor::Fire:  // an arrow through a bar: fire a transition
        p.drawLine(14, 6, 14, 26);
        p.drawLine(18, 6, 18, 26);
        p.drawLine(4, 16, 28, 16);
        p.drawLine(28, 16, 24, 12);
        p.drawLine(28, 16, 24, 20);
        break;
    }
  };
  // White goes first and wider: the black line, 1 wide, then covers the middle of the 3 and leaves
  // one white pixel on each side. The square caps carry the rim round the line ends as well.
  draw(Qt::white, 3);
  draw(Qt::black, 1);
  p.end();
  return QCursor(pixmap, 16, 16);
}

}  // namespace

QCursor CanvasCursor(EditorCursor cursor) { return MakeCursor(cursor); }

QIcon EditorIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  // Drawn before the circle, whose white disc reaches x = 14 and hides the start of this line.
  p.drawLine(9, 16, 20, 16);
  Position(p, {8, 16}, 6);
  Bar(p, {21, 6, 3, 20});
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(8, 16), 1.5, 1.5);
  return QIcon(pixmap);
}

}  // namespace zandorim
