/*
 * Turns the fields of one node into paint calls. Both entry points take the geometry from PartsOf
 * and paint circle, line and label in that order, dropping a part whose box misses the target.
 * DrawGraphNode tests against the fixed picture and clips the line to it, while DrawGraphNodeIn
 * tests against the caller's area and passes the line on whole. Neither selects a pen, so
 * GraphLinePen must be selected beforehand.
 */
#include "viewer/GraphDrawing.h"

#include <algorithm>
#include <string>

#include "net/NetStructure.h"
#include "viewer/DrawnNode.h"
#include "viewer/GraphPicture.h"
#include "viewer/LineClip.h"

namespace zandorim {

namespace {
// The widest label, "t-32768", is narrower than this in the system font; the tallest is 16.
constexpr int LabelWidthBound = 8 * 16;
constexpr int LabelHeight = 16;

constexpr PictureBox WholePicture{0, 0, GraphPictureWidth, GraphPictureHeight};

// Whether the box, right and bottom excluded, overlaps the area.
bool BoxReaches(long long left, long long top, long long right, long long bottom, const PictureBox& area) {
  // Strict comparisons, so boxes that only touch do not overlap: a circle whose Right is 0 misses
  // an area whose Left is 0.
  return right > area.Left && left < area.Right && bottom > area.Top && top < area.Bottom;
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

// Where the parts of a node lie in the picture.
struct NodeParts {
  PictureBox Circle;
  PicturePoint LineFrom, LineTo, Label;
};

// Number 3 with Ancestor 2 on level 2 gives a line from (135, 132) to (90, 78) and a label at
// (115, 105), the halved 225 being cut to 112. On level 1 only Circle is used.
NodeParts PartsOf(const GraphNodeFields& node) {
  const int x = NodeX(node.Number);
  const int y = NodeY(node.Level);
  return {{x - NodeRadius, y - NodeRadius, x + NodeRadius, y + NodeRadius},
          {x, y - NodeRadius},
          {NodeX(node.Ancestor), NodeY(node.Level) - NodeLevelHeight + NodeRadius},
          {(node.Number + node.Ancestor) * NodeColumnWidth / 2 + 3, NodeY(node.Level) - 35}};
}

void DrawCircle(Painter& painter, const GraphNodeFields& node, const PictureBox& circle) {
  const BrushStyle fill = ConditionBrush(node.Condition);
  if (fill != BrushStyle::Null) painter.FillEllipse(circle, fill);
  painter.FrameEllipse(circle, BrushStyle::Black, 2, 2);
}

bool LabelReaches(PicturePoint label, const PictureBox& area) {
  // Widened before adding, so that a label far out in the unbounded picture cannot overflow int.
  return BoxReaches(label.X, label.Y, static_cast<long long>(label.X) + LabelWidthBound,
                    static_cast<long long>(label.Y) + LabelHeight, area);
}

void DrawLabel(Painter& painter, const GraphNodeFields& node, PicturePoint label) {
  painter.TextOut(label, TransitionName(node.Transition));
}
}  // namespace

void DrawGraphNode(Painter& painter, const GraphNodeFields& node) {
  const NodeParts parts = PartsOf(node);
  if (BoxReaches(parts.Circle.Left, parts.Circle.Top, parts.Circle.Right, parts.Circle.Bottom, WholePicture))
    DrawCircle(painter, node, parts.Circle);
  if (node.Level == 1) return;
  if (const auto line = ClipToGraphPicture(parts.LineFrom, parts.LineTo)) painter.Line(line->From, line->To);
  if (LabelReaches(parts.Label, WholePicture)) DrawLabel(painter, node, parts.Label);
}

void DrawGraphNodeIn(Painter& painter, const GraphNodeFields& node, const PictureBox& area) {
  const NodeParts parts = PartsOf(node);
  if (BoxReaches(parts.Circle.Left, parts.Circle.Top, parts.Circle.Right, parts.Circle.Bottom, area))
    DrawCircle(painter, node, parts.Circle);
  if (node.Level == 1) return;
  const auto [left, right] = std::minmax(parts.LineFrom.X, parts.LineTo.X);
  // The line's bounding box, with LineTo on top because the parent's row is higher. The added 1
  // takes in the end pixels; without it a node straight below its parent would give a box of no
  // width, and its line could be missed.
  if (BoxReaches(left, parts.LineTo.Y, static_cast<long long>(right) + 1, parts.LineFrom.Y + 1LL, area))
    painter.Line(parts.LineFrom, parts.LineTo);
  if (LabelReaches(parts.Label, area)) DrawLabel(painter, node, parts.Label);
}

}  // namespace zandorim
