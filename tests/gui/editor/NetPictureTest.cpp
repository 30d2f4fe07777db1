/*
 * Paints nets into a small image, with no window, and checks the result by single pixels, by
 * counts of black pixels or against a picture painted by hand. The net tests first change the
 * GraphModel and then call Redraw, since nothing reaches the picture before that. The tests at the
 * end use QtPainter directly and fix its rules for end points, inverting and rims.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "QtPainter.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"

namespace zandorim {

namespace {

bool Black(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

// bottom() and right() of a QRect are its last row and column, hence the <=. QRect(96, 92, 8, 14)
// covers x from 96 to 103 and y from 92 to 105.
int BlackPixels(const QImage& image, QRect box) {
  int count = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) count += Black(image, x, y);
  return count;
}

class NetPictureTest : public testing::Test {
 protected:
  NetPictureTest() : picture(300, 200, QImage::Format_RGB32) {
    picture.fill(Qt::white);
    model.StartNewNet();
  }
  // The picture is not cleared here; it is white from the constructor. The painter is gone when
  // the function returns, before a test reads pixels.
  void Redraw() {
    QtPainter painter(picture);
    DrawingState state;
    RedrawAll(painter, state, *model.GraphElements, model.CurrentNet.get());
  }

  QImage picture;
  GraphModel model;
};

TEST_F(NetPictureTest, PositionIsABlackRingAroundAWhiteInside) {
  model.AddVertex(100, 100, KindPosition);
  Redraw();
  // The rim is read at 90 on the top and left but at 109 on the right and bottom, one short of the
  // 110 that bounds the ellipse.
  for (QPoint rim : {QPoint(100, 90), QPoint(90, 100), QPoint(109, 100), QPoint(100, 109)})
    EXPECT_TRUE(Black(picture, rim.x(), rim.y())) << rim.x() << "," << rim.y();
  for (QPoint outside : {QPoint(100, 87), QPoint(87, 100), QPoint(100, 112), QPoint(80, 80)})
    EXPECT_FALSE(Black(picture, outside.x(), outside.y())) << outside.x() << "," << outside.y();
  EXPECT_FALSE(Black(picture, 93, 100));                          // inside, left of the marking
  EXPECT_GT(BlackPixels(picture, QRect(96, 92, 8, 14)), 10);      // the "0"
  EXPECT_GT(BlackPixels(picture, QRect(111, 106, 20, 14)), 10);   // the label "p1"
}

// Every marking that is one character, "0" to "9" and "w", stands inside its position's ring
// with its white box and leaves every pixel of the ring black.
class MarkingInsideTheRingTest : public NetPictureTest, public testing::WithParamInterface<int16_t> {};

TEST_P(MarkingInsideTheRingTest, TheRingStaysWhole) {
  // A copy of the still white picture. QImage copies on write, so painting the bare ring here
  // leaves the picture itself white.
  QImage ring = picture;
  {
    QtPainter painter(ring);
    painter.SelectPen(PenStyle::Thick);
    painter.SelectBrush(BrushStyle::White);
    painter.Ellipse({90, 90, 110, 110});
  }
  model.AddVertex(100, 100, KindPosition);
  model.SetMarking(0, GetParam());
  Redraw();
  int ringPixels = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 85; x < 115; ++x)
      if (Black(ring, x, y)) {
        // Only pixels black in the bare ring are compared, so the marking and the label may add
        // black elsewhere.
        ++ringPixels;
        EXPECT_TRUE(Black(picture, x, y)) << "ring pixel " << x << "," << y << " of " << MarkingText(GetParam());
      }
  // Makes sure that the loop really compared a ring and did not pass on an empty image.
  EXPECT_GT(ringPixels, 100);
  EXPECT_GT(BlackPixels(picture, QRect(93, 93, 14, 14)), 6);  // the marking itself shows
}

// The value -1 stands for omega. Its test is named "w" because a minus sign is not allowed in a
// test name.
INSTANTIATE_TEST_SUITE_P(OneCharacter, MarkingInsideTheRingTest, testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1),
                         [](const auto& info) { return info.param < 0 ? std::string("w") : std::to_string(info.param); });

TEST_F(NetPictureTest, UprightTransitionIsANarrowBar) {
  model.AddVertex(100, 100, KindTransition);
  Redraw();
  // Columns 100 and 101 are black while 97 and 104 are white, so the bar is at least 2 and at most
  // 6 pixels wide.
  for (int y : {92, 100, 107}) {
    EXPECT_TRUE(Black(picture, 100, y)) << y;
    EXPECT_TRUE(Black(picture, 101, y)) << y;
    EXPECT_FALSE(Black(picture, 97, y)) << y;
    EXPECT_FALSE(Black(picture, 104, y)) << y;
  }
  EXPECT_FALSE(Black(picture, 100, 86));
  EXPECT_FALSE(Black(picture, 100, 113));
}

TEST_F(NetPictureTest, OmegaIsAWOnePixelLeftOfADigit) {
  model.AddVertex(100, 100, KindPosition);
  model.SetMarking(0, Omega);
  Redraw();
  // Paints the expected picture by hand, ring, marking, then label, with only the x of the "w"
  // left open.
  const auto positionWithW = [](int x) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtPainter painter(image);
    painter.SelectPen(PenStyle::Thick);
    painter.SelectBrush(BrushStyle::White);
    painter.Ellipse({90, 90, 110, 110});
    painter.MarkingTextOut({x, 92}, "w");
    painter.TextOut({110, 105}, "p1");
    return image;
  };
  EXPECT_EQ(picture, positionWithW(95));
  // The same picture with the "w" at 96 must differ, which proves that the comparison notices a
  // shift of one pixel.
  EXPECT_NE(picture, positionWithW(96));
  EXPECT_GT(BlackPixels(picture, QRect(95, 96, 10, 8)), 10);
}

TEST_F(NetPictureTest, EdgeEndsInAFilledArrowheadBeforeTheTransition) {
  model.AddVertex(100, 100, KindPosition);
  model.AddVertex(200, 100, KindTransition);
  model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
  Redraw();
  EXPECT_TRUE(Black(picture, 150, 100));  // the line
  EXPECT_FALSE(Black(picture, 150, 99));
  // The head is black from row 98 to 102 at x = 187 and still black on the axis at 196, short of
  // the transition at 200.
  for (QPoint head : {QPoint(190, 100), QPoint(187, 98), QPoint(187, 102), QPoint(196, 100)})
    EXPECT_TRUE(Black(picture, head.x(), head.y())) << head.x() << "," << head.y();
  EXPECT_FALSE(Black(picture, 190, 96));
  EXPECT_FALSE(Black(picture, 105, 100));  // inside the position, refreshed after the edge
}

TEST(QtPainter, LineLeavesOutItsEndPointAndInvertingTwiceRestores) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read. A line from x = 10 to x = 20 covers
    // 10 to 19.
    QtPainter painter(image);
    painter.SelectPen(PenStyle::Thin);
    painter.Line({10, 10}, {20, 10});
  }
  EXPECT_TRUE(Black(image, 10, 10));
  EXPECT_TRUE(Black(image, 19, 10));
  EXPECT_FALSE(Black(image, 20, 10));
  // This shares its pixels with the image only until the next painting, then keeps the old state.
  const QImage before = image;
  {
    QtPainter painter(image);
    painter.SetInvert(true);
    // Inverting a pixel twice restores it, so the second round cancels the first only if every
    // figure hits exactly the same pixels again.
    for (int twice = 0; twice < 2; ++twice) {
      painter.SelectPen(PenStyle::Thick);
      painter.SelectBrush(BrushStyle::Null);
      painter.Ellipse({5, 5, 25, 25});
      painter.Line({2, 30}, {35, 3});
      painter.SelectPen(PenStyle::Thin);
      painter.Line({0, 0}, {39, 20});
    }
  }
  EXPECT_EQ(image, before);
}

TEST(QtPainter, FrameEllipsePaintsOnlyTheRim) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QtPainter painter(image);
    // With a rim 2 pixels wide, rows 0 and 1 are black at the top and row 2 is untouched. The box
    // ends before 40, so the rightmost black column is 39.
    painter.FrameEllipse({0, 0, 40, 40}, BrushStyle::Black, 2, 2);
  }
  EXPECT_TRUE(Black(image, 20, 0));
  EXPECT_TRUE(Black(image, 20, 1));
  EXPECT_FALSE(Black(image, 20, 2));
  EXPECT_FALSE(Black(image, 20, 20));
  EXPECT_TRUE(Black(image, 39, 20));
}

}  // namespace

}  // namespace zandorim
