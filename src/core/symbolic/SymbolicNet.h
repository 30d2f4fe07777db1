#pragma once
// SymbolicNet: a place/transition net as the symbolic engine reads it. Places are numbered
// from 0; a transition lists, per place it touches, the tokens it takes and the tokens it puts
// back. Units, where known, are groups of places that the variable order keeps together as
// one variable (for instance the sequential units a PNML file can declare).
//
// The firing rule is NetStructure::Fire's: a transition without input places is never
// enabled, and no place may hold more than MaxTokens (the engine gives up rather than
// answer for a net that comes to that cap).

#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "net/NetStructure.h"

namespace zandorim {

struct SymbolicArc {
  int Place = 0;
  int32_t Consume = 0;
  int32_t Produce = 0;
};

struct SymbolicTransition {
  std::vector<SymbolicArc> Arcs;  // ascending place order, one entry a place
  bool Never = false;             // no input place, or an arc to a place that does not exist
};

struct SymbolicNet {
  int PlaceCount = 0;
  std::vector<int32_t> Initial;  // per place
  std::vector<SymbolicTransition> Transitions;
  std::vector<std::vector<int>> Units;  // optional; every place in at most one
};

// The net of the system's own structure; a net with ω in its initial marking cannot be held
// as a finite set of markings and is refused.
Result<SymbolicNet> SymbolicNetOf(const NetStructure& net);

}  // namespace zandorim
