#pragma once
// Pictures for nets that come without one: from the graphics of a PNML file, or laid out by a
// LayoutEngine. A picture made here agrees with its net as one drawn in the editor does:
// every place as a position and every transition in net order, then for every transition
// the edges of its input arcs and of its output arcs in list order, one edge per arc node.

#include <optional>
#include <span>
#include <vector>

#include "LayoutEngine.h"
#include "LineClearing.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

// The picture of the net with its vertices at the centres; transition t turned by angles[t-1]
// (0 when angles is empty). Positions show the net's initial marking.
TPointArray BuildPicture(const NetStructure& net, const VertexCentres& centres, std::span<const int16_t> angles = {});

// For every transition, the angle of the four the editor draws that turns its bar most nearly
// across the edges that meet it.
std::vector<int16_t> FlowAngles(const NetStructure& net, const VertexCentres& centres);

// The graph the layout engine places: one edge per joined place and transition and direction.
LayoutGraph LayoutGraphOf(const NetStructure& net);

// Positions from a drawing made elsewhere, scaled where vertices stand too close so that every
// vertex keeps the editor's distances (and, where it is larger than the picture, shrunk as far
// as those distances allow), and moved to the picture's top left corner. A drawing
// in picture coordinates (one this system wrote) that keeps the distances stays as it is, and
// moves only as far as it must. A few vertices standing on others first move beside them;
// nothing when more than a quarter of the vertices, or all, stand on others, or a centre does
// not fit 16 bits.
struct FittedCentres {
  VertexCentres Centres;
  bool FitsPicture = false;  // every vertex and its label lies inside the editor's picture
};
std::optional<FittedCentres> FitDrawing(std::span<const DrawingPoint> drawing, bool pictureCoordinates);

// An automatic layout by the engine, spaced and moved into the picture, with no vertex on
// another edge's line where small moves can achieve it. Nothing when the engine fails.
std::optional<FittedCentres> AutomaticLayout(const NetStructure& net, const LayoutEngine& engine);
// The layout of the engine whose picture reads best (ReadingFaults); the first wins a tie.
std::optional<FittedCentres> AutomaticLayout(const NetStructure& net, std::span<const LayoutEngine* const> engines);

// What makes a layout hard to read; Cost weighs a line drawn as a detour as ten crossings,
// and a vertex beyond the picture as ten detours.
struct ReadingFaults {
  int Crossings = 0;
  int LinesNearVertices = 0;
  int OffPicture = 0;
  int Cost() const { return Crossings + 10 * LinesNearVertices + 100 * OffPicture; }
};
ReadingFaults FindReadingFaults(const VertexCentres& centres, const LayoutGraph& graph);

// Moves the centres so that the leftmost and the topmost stand 40 pixels from the edges.
void MoveToMargin(VertexCentres& centres);

// Whether every centre lies in the editor's picture with room for its label.
bool FitsPicture(const VertexCentres& centres);

}  // namespace zandorim
