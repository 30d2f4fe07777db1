/*
 * Draws the same lines with QtPainter and with GraphPicturePainter on two equally white images and
 * demands identical pixels, so QtPainter is the reference throughout. The lines range from a fixed
 * list through a sweep of slopes to pseudo-random long ones, and the last test adds the thick pen
 * and inversion.
 */
#include "GraphPicturePainter.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>

namespace zandorim {

namespace {

QImage White() {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(GraphPicturePainter, LinesHaveTheSamePixelsAsEveryOtherPicture) {
  // Among these are a single point, lines with ends just or far outside the 300 by 200 image, and
  // nearly level and nearly upright ones.
  const std::vector<std::pair<PicturePoint, PicturePoint>> lines = {
      {{135, 132}, {45, 78}}, {{10, 10}, {290, 11}}, {{299, 199}, {0, 0}}, {{-1, 50}, {300, 150}},
      {{150, 5}, {152, 195}}, {{40, -30}, {260, 230}}, {{77, 77}, {77, 77}}, {{4500, 79}, {45, 78}},
      {{290, 190}, {3, 150}}, {{5, 120}, {295, 121}}, {{20, 180}, {280, 20}}, {{100, 100}, {200, 100}}};
  QImage expected = White();
  QImage drawn = White();
  {
    QtPainter plain(expected);
    GraphPicturePainter fast(drawn);
    for (const auto& [from, to] : lines) {
      plain.Line(from, to);
      fast.Line(from, to);
    }
  }
  EXPECT_TRUE(drawn == expected);
  // Without this, two painters that drew nothing would pass.
  EXPECT_NE(drawn, White());
}

TEST(GraphPicturePainter, EveryDirectionAndSlopeGivesTheStepperPoints) {
  QImage expected = White();
  QImage drawn = White();
  {
    QtPainter plain(expected);
    GraphPicturePainter fast(drawn);
    for (int dx = -60; dx <= 60; dx += 7)
      for (int dy = -60; dy <= 60; dy += 5) {
        // The start shifts with the slope while the whole line stays inside the image: dx = -60
        // and dy = -60 run from (130, 115) to (10, 55).
        const PicturePoint from{150 + dx / 3, 100 - dy / 4};
        const PicturePoint to{from.X + 2 * dx, from.Y + dy};
        plain.Line(from, to);
        fast.Line(from, to);
        // The images are not cleared between lines, so the test must stop at the first difference
        // for the message to name the line that caused it.
        ASSERT_TRUE(drawn == expected) << from.X << "," << from.Y << " to " << to.X << "," << to.Y;
      }
  }
}

// Long lines, far beyond the image on either side, seen through images at other origins:
// where they cross the image, the stepper's points.
TEST(GraphPicturePainter, LongLinesSeenFromAnyOriginGiveTheStepperPoints) {
  // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
  std::mt19937 random(16);
  // Gives -spread to spread - 1: a spread of 300 yields -300 to 299.
  const auto coordinate = [&](int spread) { return static_cast<int>(random() % unsigned(2 * spread)) - spread; };
  for (int round = 0; round < 300; ++round) {
    const QPoint origin(coordinate(100000), coordinate(300));
    // Every third round keeps the ends within 200 pixels of the origin across; the others reach up
    // to 150,000 to either side, where a small error in the slope would show.
    const int spread = round % 3 == 0 ? 200 : 150000;
    const PicturePoint from{origin.x() + coordinate(spread), origin.y() + coordinate(round % 2 ? 120 : 400)};
    const PicturePoint to{origin.x() + coordinate(spread), origin.y() + coordinate(round % 2 ? 120 : 400)};
    QImage expected = White();
    QImage drawn = White();
    {
      QtPainter plain(expected, origin);
      GraphPicturePainter fast(drawn, origin);
      plain.Line(from, to);
      fast.Line(from, to);
    }
    ASSERT_TRUE(drawn == expected) << "origin " << origin.x() << "," << origin.y() << ": " << from.X << ","
                                   << from.Y << " to " << to.X << "," << to.Y;
  }
}

TEST(GraphPicturePainter, ThickAndInvertedLinesDrawAsQtPainterDrawsThem) {
  QImage expected = White();
  QImage drawn = White();
  {
    QtPainter plain(expected);
    GraphPicturePainter fast(drawn);
    // Pen and inversion persist between calls, so each painter gets the whole sequence in the same
    // order. The two lines cross near (117, 55), which makes the inverted one pass over drawn
    // pixels as well as white ones.
    for (Painter* painter : {static_cast<Painter*>(&plain), static_cast<Painter*>(&fast)}) {
      painter->SelectPen(PenStyle::Thick);
      painter->Line({10, 10}, {200, 90});
      painter->SelectPen(PenStyle::Thin);
      painter->SetInvert(true);
      painter->Line({10, 100}, {200, 20});
    }
  }
  EXPECT_TRUE(drawn == expected);
}

}  // namespace

}  // namespace zandorim
