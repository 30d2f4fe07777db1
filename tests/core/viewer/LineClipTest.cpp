/*
 * Checks the cutting of a line to the graph picture: the ends come back unchanged, moved to the
 * frame, or not at all.
 */
#include "viewer/LineClip.h"

#include <gtest/gtest.h>

namespace zandorim {

namespace {

TEST(LineClip, LineInsideThePictureIsKeptAsItIs) {
  EXPECT_EQ(ClipToGraphPicture({135, 132}, {45, 78}), (PictureLine{{135, 132}, {45, 78}}));
  EXPECT_EQ(ClipToGraphPicture({4500, 1792}, {4455, 1738}), (PictureLine{{4500, 1792}, {4455, 1738}}));
}

TEST(LineClip, LongLineIsCutAtThePicturesFrame) {
  EXPECT_EQ(ClipToGraphPicture({225000, 132}, {45, 78}), (PictureLine{{4500, 79}, {45, 78}}));
  EXPECT_EQ(ClipToGraphPicture({45, 1812}, {45, 1758}), (PictureLine{{45, 1800}, {45, 1758}}));
  // The frame lies at x -1 on the left and 4500 on the right.
  EXPECT_EQ(ClipToGraphPicture({-1000, 100}, {9000, 100}), (PictureLine{{-1, 100}, {4500, 100}}));
}

TEST(LineClip, LineThatMissesThePictureIsDropped) {
  EXPECT_FALSE(ClipToGraphPicture({13545, 132}, {13500, 78}));
  EXPECT_FALSE(ClipToGraphPicture({45, 1952}, {45, 1898}));
  // This line crosses the picture's whole width, but its y stays at -5 or less.
  EXPECT_FALSE(ClipToGraphPicture({-100, -100}, {9000, -5}));
}

}  // namespace

}  // namespace zandorim
