#pragma once
// TreeStep: whether a node of a reachability tree is what its parent makes of it. A HANGS node
// is a copy of its parent; any other node holds what firing its transition in the parent's
// marking gives, except at the places the build made ω (where firing gave a count, not ω).
// Continue reads a GraphFile back only as far as its nodes pass this check, and a path through
// the tree is explained by it, so that the graph of another net is never taken for this one's.

#include <cstdint>
#include <vector>

#include "reach/CompiledNet.h"

namespace zandorim {

enum class StepFault : int16_t {
  None = 0,
  HangsNotACopy,  // a HANGS node whose marking is not its parent's
  NotEnabled,     // the node's transition is not enabled in its parent
  NotTheFiring,   // the node holds another count than firing gives at some place
};

struct TreeStep {
  StepFault Fault = StepFault::None;
  std::vector<int16_t> NewOmega;  // the places the build made ω, ascending
};

// parent, node and fired are indexed by place (slots 1..P); fired receives the marking firing
// gave (a copy of the parent for a HANGS node).
TreeStep CheckStep(const CompiledNet& net, const int16_t* parent, int transition, bool hangs, const int16_t* node,
                   int16_t* fired);

}  // namespace zandorim
