// The status line's frame: the pens and lines it is drawn with.

#include <gtest/gtest.h>

#include "draw/RecordingPainter.h"
#include "shell/StatusFrame.h"

namespace zandorim {

namespace {

TEST(DrawStatusFrame, DrawsTheWhiteOutlineAndInnerEdgeThenTheGreyEdges) {
  RecordingPainter painter;
  DrawStatusFrame(painter, PictureBox{10, 20, 110, 44});
  const std::vector<std::string> expected = {
      "Pen White",
      // The outline of the box, its right and bottom excluded.
      "Line 10,20 109,20", "Line 109,20 109,43", "Line 109,43 10,43", "Line 10,43 10,20",
      // The sunken panel's bottom and right, two pixels inside.
      "Line 12,41 107,41", "Line 107,41 107,22",
      "Pen Grey",
      "Line 10,43 109,43", "Line 109,43 109,20",
      "Line 12,41 12,22", "Line 12,22 107,22",
  };
  EXPECT_EQ(painter.Calls, expected);
}

}  // namespace

}  // namespace zandorim
