/*
 * Checks which painter calls one graph node leads to and in which order: fill, frame, line to the
 * parent, then label. A RecordingPainter keeps each call as text, so the expected pictures are
 * plain strings with pixel coordinates. The later tests move nodes past the picture's edge, where
 * parts that lie outside are left out and lines are cut.
 */
#include "viewer/GraphDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "draw/RecordingPainter.h"

namespace zandorim {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A fresh painter for each call keeps the calls of one node apart from those of another.
std::vector<std::string> Draw(const GraphNodeFields& node) {
  RecordingPainter painter;
  DrawGraphNode(painter, node);
  return painter.Calls;
}

// The centre is (135, 140) and the circle reaches 8 pixels each way. The line runs from its top at
// y 132 to the bottom of the parent's circle, 70 + 8 = 78. The label stands 3 pixels right of the
// line's middle: (135 + 45) / 2 + 3 = 93.
TEST(GraphDrawing, NodeOfLevelTwoGetsCircleLineToItsParentAndLabel) {
  EXPECT_THAT(Draw({.Transition = 2, .Condition = 1, .Ancestor = 1, .Level = 2, .Number = 3}),
              ElementsAre("FillEllipse 127,132,143,148 Green", "FrameEllipse 127,132,143,148 Black 2,2",
                          "Line 135,132 45,78", "Text 93,105 t2"));
}

TEST(GraphDrawing, InitialNodeGetsItsCircleOnly) {
  EXPECT_THAT(Draw({.Transition = 0, .Condition = 0, .Ancestor = 0, .Level = 1, .Number = 1}),
              ElementsAre("FillEllipse 37,62,53,78 LightGrey", "FrameEllipse 37,62,53,78 Black 2,2"));
}

// An empty fill means that no FillEllipse call is expected.
struct ConditionCase {
  const char* name;
  int16_t condition;
  const char* fill;
};

class ConditionFillTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionFillTest, CircleIsFilledByConditionAndFramedBlack) {
  const auto calls = Draw({.Transition = 0, .Condition = GetParam().condition, .Ancestor = 0, .Level = 1, .Number = 1});
  std::vector<std::string> expected;
  // A condition without a colour leaves out the fill, but the frame is still drawn.
  if (*GetParam().fill) expected.push_back(std::string("FillEllipse 37,62,53,78 ") + GetParam().fill);
  expected.push_back("FrameEllipse 37,62,53,78 Black 2,2");
  EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionFillTest,
                         testing::Values(ConditionCase{"Ancestor", 0, "LightGrey"}, ConditionCase{"Exist", 1, "Green"},
                                         ConditionCase{"Hangs", 2, "Blue"}, ConditionCase{"Unbound", 3, "Red"},
                                         ConditionCase{"Four", 4, ""}, ConditionCase{"Negative", -1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphDrawing, LabelSitsRightOfTheLinesMiddleTruncated) {
  // (2 + 1) × 45 / 2 = 67.5, truncated to 67.
  const auto calls = Draw({.Transition = 12, .Condition = 2, .Ancestor = 1, .Level = 4, .Number = 2});
  // The 67 plus 3 gives x 70, and y 245 is midway between 272, the top of this circle, and 218,
  // the bottom of the parent's.
  EXPECT_EQ(calls.back(), "Text 70,245 t12");
}

TEST(GraphDrawing, NodeBelowThePictureStillDrawsTheLineUpToItsParent) {
  // Level 26: the circle lies below the picture; the line from y 1812 up to 1758 and the
  // label at y 1785 do not.
  EXPECT_THAT(Draw({.Transition = 1, .Condition = 0, .Ancestor = 1, .Level = 26, .Number = 1}),
              ElementsAre("Line 45,1800 45,1758", "Text 48,1785 t1"));
}

TEST(GraphDrawing, FarNodeDrawsOnlyThePartOfItsLineInsideThePicture) {
  // Number 5000 lies far to the right; its line to parent 1 crosses the whole picture.
  const auto calls = Draw({.Transition = 1, .Condition = 1, .Ancestor = 1, .Level = 2, .Number = 5000});
  // The circle at x 225000 and the label near x 112525 fall away, so the cut line is the one call
  // left.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "Line 4500,79 45,78");
}

// In the first case even the parent's end, x 13500, is right of the picture; in the second the
// line from y 1952 up to 1898 stays below the bottom at 1800.
TEST(GraphDrawing, NodeWhoseEveryPartLiesOutsideDrawsNothing) {
  EXPECT_THAT(Draw({.Transition = 1, .Condition = 1, .Ancestor = 300, .Level = 2, .Number = 301}), IsEmpty());
  EXPECT_THAT(Draw({.Transition = 1, .Condition = 1, .Ancestor = 1, .Level = 28, .Number = 1}), IsEmpty());
}

}  // namespace

}  // namespace zandorim
