#pragma once
// Straightening a picture: vertices move off the lines of edges they are not an end of, so
// that the editor draws no edge as a detour. Lines keep one pixel more than the editor's
// test asks (EdgeClearance), and two more while moving, so that rounding never brings one back.

#include <vector>

#include "LayoutEngine.h"
#include "PictureGeometry.h"

namespace zandorim {

// The vertex centres of a net: places p1..pP, then transitions t1..tT.
using VertexCentres = std::vector<PicturePoint>;

// Moves vertices by small steps that crowd no other vertex, as far as such moves can clear
// the lines; the work is bounded for nets too dense for it. The centres may end up nearer
// the picture's edges than before, or beyond them. A drawing someone made keeps its
// crossings: there, a move that makes a vertex's lines cross more lines is not taken.
enum class NewCrossings { Allowed, Refused };
void ClearLines(VertexCentres& centres, const LayoutGraph& graph, NewCrossings crossings = NewCrossings::Allowed);

}  // namespace zandorim
