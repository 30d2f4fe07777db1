/*
 * Paints the picture afresh on a white box, taking the elements in array order. Each edge first
 * scans all elements to set two flags in the drawing state. NearVertex then picks the detour or
 * the straight line.
 */
#include "StraightRedraw.h"

namespace zandorim {

void StraightRedrawAll(Painter& painter, DrawingState& state, const TPointArray& elements, const NetStructure* net) {
  painter.SelectBrush(BrushStyle::White);
  painter.FillBox({0, 0, NetPictureSize, NetPictureSize}, BrushStyle::White);
  for (const TPoint& e : elements) {
    if (e.IsVertex()) {
      painter.SelectPen(PenStyle::Thick);
      int16_t marking = e.Value;
      if (e.Kind == KindPosition && net) {
        // A place found in the net shows the net's value; otherwise the element's own value stays.
        if (const NetNode* node = FindNode(net->Places, PlaceName(e.Number))) marking = node->Value;
      }
      DrawVertexShape(painter, e, marking);
    } else if (e.IsEdge()) {
      const PicturePoint s = SourceEnd(e);
      const PicturePoint d = Centre(e);
      painter.SelectPen(PenStyle::Thin);
      state.NearVertex = false;
      state.ReverseEdge = false;
      for (const TPoint& other : elements) {
        if (other.IsVertex() && Centre(other) != s && Centre(other) != d) ProbeLine(state, Centre(other), s, d);
        if (Centre(other) == s && SourceEnd(other) == d) state.ReverseEdge = true;
      }
      if (state.NearVertex)
        DrawDetourEdge(painter, s, d);
      else
        DrawStraightEdge(painter, state, s, d, e.Kind == KindPlaceToTransition ? 2 : 12);
      // The place is the source end of a place-to-transition edge, the far end of the other kind.
      RefreshPosition(painter, elements, e.Kind == KindPlaceToTransition ? s : d);
      DrawMultiplicity(painter, state, elements, s, d, e.Kind);
      state.NearVertex = false;
    }
  }
}

}  // namespace zandorim
