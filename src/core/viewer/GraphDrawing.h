#pragma once
// How the viewer draws one node of a reachability graph into GraphPicture:
//   1. its circle, the elliptic region (X-8, Y-8)..(X+8, Y+8), right and bottom excluded,
//      filled light grey, green, blue or red for ANCESTOR, EXIST, HANGS, UNBOUND (any other
//      condition is not filled) and framed in black 2 × 2 pixels;
//   2. below level 1, a thin black line from the top of its circle (X, Y-8) to the bottom of
//      its parent's (Ancestor × 45, Level × 70 - 62), and the label "t" + Transition with its
//      top-left corner at ((Number + Ancestor) × 45 / 2 + 3, Level × 70 - 35).
// Nodes are drawn in reading order, each over what came before. A part that cannot reach
// into the picture is not drawn at all.

#include <cstdint>

#include "draw/Painter.h"

namespace zandorim {

// A node's fields; Number and Ancestor may go past the 16 bits a record holds them in.
struct GraphNodeFields {
  int16_t Transition = 0;
  int16_t Condition = 0;
  int32_t Ancestor = 0;
  int16_t Level = 0;
  int32_t Number = 0;
};

// The pen the lines are drawn with; select it once before drawing nodes.
inline constexpr PenStyle GraphLinePen = PenStyle::Thin;

// Draws the node into GraphPicture, its lines cut at the picture's frame.
void DrawGraphNode(Painter& painter, const GraphNodeFields& node);
// Draws the parts of the node that reach into the area (right and bottom excluded) of a
// picture without bounds; lines are drawn whole, so that every area shows the same pixels.
void DrawGraphNodeIn(Painter& painter, const GraphNodeFields& node, const PictureBox& area);

}  // namespace zandorim
