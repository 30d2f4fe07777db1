#pragma once
// The open net as the editor holds it: the net structure, the picture's element array and
// the numbers for new vertices. Every edit changes the elements and the net structure in
// the same step, so the two stay in agreement as long as the vertices stand in the array
// in the order of their nodes in the net's lists (true for every net drawn in the editor).

#include <cstdint>
#include <functional>
#include <memory>

#include "editor/EditHistory.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

class GraphModel {
 public:
  std::unique_ptr<NetStructure> CurrentNet;
  std::unique_ptr<TPointArray> GraphElements;
  bool NetExists = false;  // a net structure exists that can be shown
  int16_t NextPositionNumber = 0;
  int16_t NextTransitionNumber = 0;
  // The edits that can be undone and redone, and whether the net is changed since it was
  // last saved or opened.
  EditHistory History;

  // Replaces the net and the picture by empty ones, as the editor does for a new net; the
  // new net starts unchanged, without a history.
  void StartNewNet();

  // Makes an element and registers it in the net: a vertex gets the next number and its
  // node in Places or Transitions; an edge adds the arc between the first vertices of the
  // right kinds at its two ends, or nothing when either end, or its number, is no vertex
  // of the net. Other kinds register nothing. The element is not appended.
  TPoint CreateElement(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t kind);

  // A new position or transition centred at (x, y), appended; false (and nothing changed)
  // when the net already holds MaxNetNodes of that kind.
  bool AddVertex(int16_t x, int16_t y, int16_t kind);
  // A new edge from the source centre to the destination centre, appended.
  void AddEdge(int16_t kind, int16_t sourceX, int16_t sourceY, int16_t destX, int16_t destY);

  // Sets the marking of the position at index, in the element and in its place node.
  void SetMarking(size_t index, int16_t value);
  // Deletes every element the test hits, in array order, vertices with their place or
  // transition, then renumbers the vertices in array order.
  void DeleteElements(const std::function<bool(const TPoint&)>& hits);
  // Moves the vertex at index to (x, y) together with every edge end at its old centre.
  void MoveVertex(size_t index, int16_t x, int16_t y);
  // Turns the transition at index by 45 degrees: 0 -> 45 -> 90 -> 135 -> 0.
  void TurnTransition(size_t index);

 private:
  int FindVertex(int16_t x, int16_t y, int16_t kind) const;
};

}  // namespace zandorim
