/*
 * Edits a net and its picture together: a vertex or edge that is drawn is also entered in the net
 * through NetBuilder. Elements are tied to each other by coordinates alone, since an edge holds
 * only the centres of its two vertices, the destination in X1, Y1 and the source in X2, Y2.
 * AddVertex sets the next number first and then calls CreateElement, which reads it. AddVertex,
 * AddEdge and the edits of existing elements return early while GraphElements is null.
 */
#include "editor/GraphModel.h"

#include "net/NetBuilder.h"

namespace zandorim {

void GraphModel::StartNewNet() {
  GraphElements = std::make_unique<TPointArray>();
  CurrentNet = std::make_unique<NetStructure>();
  NextPositionNumber = 0;
  NextTransitionNumber = 0;
  History.StartClean();
}

// Scans from the front, so the first of several vertices at one centre wins. The kind must match
// too, because an edge that ends at a vertex carries the same X1, Y1.
int GraphModel::FindVertex(int16_t x, int16_t y, int16_t kind) const {
  if (!GraphElements) return -1;
  const TPointArray& elements = *GraphElements;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].X1 == x && elements[i].Y1 == y && elements[i].Kind == kind)
      return static_cast<int>(i);
  }
  return -1;
}

TPoint GraphModel::CreateElement(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t kind) {
  TPoint e{x1, y1, x2, y2, kind, 0, 0};
  if (!CurrentNet) return e;
  NetStructure& net = *CurrentNet;
  NetBuilder builder(net);

  if (kind == KindPosition || kind == KindTransition) {
    // AddVertex has set the number to the count + 1, the number the builder gives.
    const bool position = kind == KindPosition;
    // The number is read here but not advanced; AddVertex works it out afresh from the net's count
    // before each call.
    e.Number = position ? NextPositionNumber : NextTransitionNumber;
    if (position) {
      builder.AddPlace(0);
    } else {
      builder.AddTransition();
    }
    if (e.Number == 1) {
      net.OwnsLists = 1;
      NetExists = true;
    }
    return e;
  }

  if (kind == KindPlaceToTransition || kind == KindTransitionToPlace) {
    const bool intoTransition = kind == KindPlaceToTransition;
    // The transition is at the destination end of a 502 edge and at the source of a 503.
    const int t = intoTransition ? FindVertex(x1, y1, KindTransition) : FindVertex(x2, y2, KindTransition);
    if (t < 0) return e;
    const int p = intoTransition ? FindVertex(x2, y2, KindPosition) : FindVertex(x1, y1, KindPosition);
    if (p < 0) return e;
    const int transition = (*GraphElements)[t].Number;
    const int place = (*GraphElements)[p].Number;
    // An arc may only name nodes the net has: with 3 places, an element numbered 4 gets no arc,
    // and the edge comes back unregistered.
    if (transition < 1 || transition > net.TransitionCount || place < 1 || place > net.PlaceCount)
      return e;
    if (intoTransition) {
      builder.AddInput(transition, place);
    } else {
      builder.AddOutput(transition, place);
    }
  }
  return e;
}

bool GraphModel::AddVertex(int16_t x, int16_t y, int16_t kind) {
  if (!CurrentNet || !GraphElements) return false;
  const NetBuilder builder(*CurrentNet);
  if (kind == KindPosition) {
    if (!builder.HasRoomForPlace()) return false;
    NextPositionNumber = static_cast<int16_t>(CurrentNet->PlaceCount + 1);
  } else if (kind == KindTransition) {
    if (!builder.HasRoomForTransition()) return false;
    NextTransitionNumber = static_cast<int16_t>(CurrentNet->TransitionCount + 1);
  } else {
    return false;
  }
  // A vertex has no source end; -1, -1 keeps it from matching a centre on the picture when
  // MoveVertex compares X2, Y2.
  GraphElements->push_back(CreateElement(x, y, -1, -1, kind));
  return true;
}

void GraphModel::AddEdge(int16_t kind, int16_t sourceX, int16_t sourceY, int16_t destX, int16_t destY) {
  if (!GraphElements) return;
  GraphElements->push_back(CreateElement(destX, destY, sourceX, sourceY, kind));
}

void GraphModel::SetMarking(size_t index, int16_t value) {
  if (!GraphElements || index >= GraphElements->size()) return;
  TPoint& position = (*GraphElements)[index];
  position.Value = value;
  // Only a position has a place node; another element's Number names no place.
  if (!CurrentNet || position.Kind != KindPosition) return;
  // RedrawAll takes the marking from the node, RefreshPosition from the element, so both copies
  // have to be written.
  if (NetNode* node = FindNode(CurrentNet->Places, PlaceName(position.Number))) node->Value = value;
}

void GraphModel::DeleteElements(const std::function<bool(const TPoint&)>& hits) {
  if (!GraphElements) return;
  TPointArray& elements = *GraphElements;
  // After an erase the next element slides into slot i, so i advances only past elements that are
  // kept. The place or transition goes first, while e still refers to the element that holds its
  // number.
  for (size_t i = 0; i < elements.size();) {
    const TPoint& e = elements[i];
    if (!hits(e)) {
      ++i;
      continue;
    }
    if (CurrentNet && e.Kind == KindPosition) CurrentNet->DeletePlace(e.Number);
    if (CurrentNet && e.Kind == KindTransition) CurrentNet->DeleteTransition(e.Number);
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Closes the gaps: when p2 of p1, p2, p3 is gone, the old p3 becomes 2. Positions and
  // transitions are counted separately.
  int16_t positions = 0;
  int16_t transitions = 0;
  for (TPoint& e : elements) {
    if (e.Kind == KindPosition) e.Number = ++positions;
    if (e.Kind == KindTransition) e.Number = ++transitions;
  }
}

void GraphModel::MoveVertex(size_t index, int16_t x, int16_t y) {
  if (!GraphElements || index >= GraphElements->size()) return;
  TPointArray& elements = *GraphElements;
  const int16_t oldX = elements[index].X1;
  const int16_t oldY = elements[index].Y1;
  // Both ends of every other element are compared with the old centre. Moving a vertex from (100,
  // 100) to (130, 100) turns an edge source of (100, 100) into (130, 100), and another vertex at
  // exactly the old centre moves along.
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i == index) continue;
    TPoint& e = elements[i];
    if (e.X1 == oldX && e.Y1 == oldY) {
      e.X1 = x;
      e.Y1 = y;
    }
    if (e.X2 == oldX && e.Y2 == oldY) {
      e.X2 = x;
      e.Y2 = y;
    }
  }
  elements[index].X1 = x;
  elements[index].Y1 = y;
}

void GraphModel::TurnTransition(size_t index) {
  if (!GraphElements || index >= GraphElements->size()) return;
  if ((*GraphElements)[index].Kind != KindTransition) return;
  int16_t& angle = (*GraphElements)[index].Value;
  switch (angle) {
    case 0: angle = 45; break;
    case 45: angle = 90; break;
    case 90: angle = 135; break;
    case 135: angle = 0; break;
    default: break;
  }
}

}  // namespace zandorim
