#pragma once
// RedrawAll as the plain walk over the elements: every edge walks its line once for every
// vertex, and every lookup scans the array or the place list from the start. The reference
// the indexed RedrawAll must match call for call.

#include "draw/Painter.h"
#include "editor/NetDrawing.h"

namespace zandorim {

void StraightRedrawAll(Painter& painter, DrawingState& state, const TPointArray& elements, const NetStructure* net);

}  // namespace zandorim
