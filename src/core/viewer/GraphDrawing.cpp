#include "viewer/GraphDrawing.h"

#include <string>

#include "viewer/DrawnNode.h"
#include "viewer/GraphPicture.h"
#include "viewer/LineClip.h"

namespace {
// The widest label, "t-32768", is narrower than this in the system font; the tallest is 16.
constexpr int LabelWidthBound = 8 * 16;
constexpr int LabelHeight = 16;

bool BoxReachesPicture(long long left, long long top, long long right, long long bottom) {
  return right > 0 && left < GraphPictureWidth && bottom > 0 && top < GraphPictureHeight;
}

BrushStyle ConditionBrush(int16_t condition) {
  switch (condition) {
    case 0: return BrushStyle::LightGrey;
    case 1: return BrushStyle::Green;
    case 2: return BrushStyle::Blue;
    case 3: return BrushStyle::Red;
    default: return BrushStyle::Null;
  }
}
}  // namespace

void DrawGraphNode(Painter& painter, const GraphNodeFields& node) {
  const int x = NodeX(node.Number);
  const int y = NodeY(node.Level);
  const PictureBox circle{x - NodeRadius, y - NodeRadius, x + NodeRadius, y + NodeRadius};
  if (BoxReachesPicture(circle.Left, circle.Top, circle.Right, circle.Bottom)) {
    const BrushStyle fill = ConditionBrush(node.Condition);
    if (fill != BrushStyle::Null) painter.FillEllipse(circle, fill);
    painter.FrameEllipse(circle, BrushStyle::Black, 2, 2);
  }
  if (node.Level == 1) return;

  const PicturePoint top{x, y - NodeRadius};
  const PicturePoint parentBottom{NodeX(node.Ancestor), NodeY(node.Level) - NodeLevelHeight + NodeRadius};
  if (const auto line = ClipToGraphPicture(top, parentBottom)) painter.Line(line->From, line->To);

  const PicturePoint label{(node.Number + node.Ancestor) * NodeColumnWidth / 2 + 3, NodeY(node.Level) - 35};
  if (BoxReachesPicture(label.X, label.Y, static_cast<long long>(label.X) + LabelWidthBound,
                        static_cast<long long>(label.Y) + LabelHeight))
    painter.TextOut(label, "t" + std::to_string(node.Transition));
}
