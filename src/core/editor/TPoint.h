#pragma once
// The graph model: the editor's picture of the net, one ordered array of elements.
//
// A vertex (position 500, transition 501) stands at (X1, Y1) with X2 = Y2 = -1; Number ties
// it to its net name "p"+Number or "t"+Number; Value is a position's marking as drawn (0..9,
// -1 for ω) or a transition's angle (0, 45, 90, 135). An edge (502 position -> transition,
// 503 transition -> position) runs from the source centre (X2, Y2) to the destination
// centre (X1, Y1), with Number and Value 0; it names its vertices by their centres only.

#include <cstdint>
#include <vector>

namespace zandorim {

enum ElementKind : int16_t {
  KindPosition = 500,
  KindTransition = 501,
  KindPlaceToTransition = 502,
  KindTransitionToPlace = 503,
};

struct TPoint {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  int16_t Kind = 0;
  int16_t Number = 0;
  int16_t Value = 0;

  bool operator==(const TPoint&) const = default;
  bool IsVertex() const { return Kind == KindPosition || Kind == KindTransition; }
  bool IsEdge() const { return Kind == KindPlaceToTransition || Kind == KindTransitionToPlace; }
};

// Elements in the order they were added; every scan walks it from index 0 and the first
// match wins.
using TPointArray = std::vector<TPoint>;

}  // namespace zandorim
