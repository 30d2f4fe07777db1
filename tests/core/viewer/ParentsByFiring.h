#pragma once
// A check of the parents a GraphIndex resolves, for the tests and the viewer's benchmark: a
// node's marking is its parent's with its transition fired (a HANGS marker: its parent's own),
// so a parent resolved wrongly shows. The net must be bounded (no ω in the tree).

#include <cstdint>

#include "net/NetStructure.h"
#include "viewer/GraphIndex.h"

namespace zandorim {

struct ParentCheck {
  uint64_t Nodes = 0;            // nodes checked (all of the index)
  uint64_t Wrong = 0;            // nodes that are not their resolved parent fired
  uint64_t PastSixteenBits = 0;  // nodes whose parent is numbered past 32767
  uint64_t FirstWrong = 0;       // the first wrong node's index, when there is one
};

ParentCheck CheckParentsByFiring(const GraphIndex& index, const NetStructure& net);

}  // namespace zandorim
