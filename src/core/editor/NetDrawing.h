#pragma once
// The drawing of a net into NetPicture (2500 x 2500 pixels, black on white), element by
// element: positions as circles with their marking, transitions as bars in four turns,
// edges as straight lines or as detours around a vertex in their way, with a filled
// arrowhead and, for parallel copies, their number.
//
// Vertex shapes, (x, y) the centre and n the Number, drawn with PenStyle::Thick and
// BrushStyle::White:
//   position        ellipse (x-10, y-10)-(x+10, y+10), marking, label "p"n at (x+10, y+5)
//   transition   0  ellipse (x, y-10)-(x+2, y+10)                label at (x+10, y+5)
//               45  line (x-7, y+7) to (x+7, y-7)                label at (x+5, y+5)
//               90  ellipse (x-12, y)-(x+11, y+2)                label at (x+5, y+5)
//              135  line (x-7, y-7) to (x+7, y+7)                label at (x+5, y+10)
//   any other angle: nothing, not even the label.
// A marking is written at (x-4, y-8), or "w" for ω at (x-5, y-8).
// Geometry is computed in double precision and truncated toward zero.

#include <cstdint>
#include <string>

#include "draw/Painter.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

constexpr int NetPictureSize = 2500;

// The state an edge's drawing leaves for the editing that follows it.
struct DrawingState {
  bool NearVertex = false;   // the edge's straight line passes near a vertex not at its ends
  bool ReverseEdge = false;  // an edge in the opposite direction joins the same two vertices
  PicturePoint ProbePoint;   // the vertex centre PassesNear tests against
  int16_t ProbeStep = 0;     // the points PassesNear has visited since the last test
};

// One point of a line walk: every eighth point is tested against ProbePoint and sets
// NearVertex when it lies within 15 pixels in both directions.
void PassesNear(DrawingState& state, int x, int y);
// Walks the straight line from s to d through PassesNear with ProbePoint = probe, from a
// fresh count.
void ProbeLine(DrawingState& state, PicturePoint probe, PicturePoint s, PicturePoint d);
// Whether any of the vertices, other than those centred on s or d, is found near the line
// from s to d by the walk above. Gives the walk's result while testing only the vertices
// whose box meets the tested points.
bool LinePassesNearVertex(const TPointArray& elements, PicturePoint s, PicturePoint d);

// The name label "p"n or "t"n, and the marking text ("w" for ω).
std::string VertexLabel(const TPoint& vertex);
std::string MarkingText(int16_t marking);

// A vertex's shape and label, a position with the given marking, with the selected tools.
void DrawVertexShape(Painter& painter, const TPoint& vertex, int16_t marking);
// A filled triangle pointing from a to b with its tip gap pixels before b.
void DrawArrowhead(Painter& painter, PicturePoint a, PicturePoint b, int gap);
// The line from s to d with its arrowhead, both moved 3 pixels to the right-hand side when
// state.ReverseEdge is set.
void DrawStraightEdge(Painter& painter, const DrawingState& state, PicturePoint s, PicturePoint d, int gap);
// The edge routed around the vertex in its way, on its right-hand side: two half circles of
// radius 20 at its ends joined by a line 40 pixels beside the straight one.
void DrawDetourEdge(Painter& painter, PicturePoint s, PicturePoint d);
// The number of copies of the edge from s to d of the kind, when 2 or more, 30 pixels
// before d (40 more to the side when state.NearVertex is set).
void DrawMultiplicity(Painter& painter, const DrawingState& state, const TPointArray& elements,
                      PicturePoint s, PicturePoint d, int16_t kind);
// Clears the inside of the position centred at p and writes the marking of the first
// position element standing there.
void RefreshPosition(Painter& painter, const TPointArray& elements, PicturePoint p);

// Rebuilds the whole picture from the elements in array order. A position shows the marking
// of its place node in the net (its own Value when the net has no such node); after every
// edge its position end is refreshed with the element's Value, so that the edge's line does
// not cross the marking.
void RedrawAll(Painter& painter, DrawingState& state, const TPointArray& elements, const NetStructure* net);

// A vertex's centre or an edge's destination, and an edge's source.
inline PicturePoint Centre(const TPoint& e) { return {e.X1, e.Y1}; }
inline PicturePoint SourceEnd(const TPoint& e) { return {e.X2, e.Y2}; }

}  // namespace zandorim
