#pragma once
// Unfolding: a coloured net as the place/transition net it stands for. Each place becomes one
// place per colour of its sort, named after the place and the colour ("Fork_3", "Pos_a_2";
// a place of dot keeps its id), holding as many tokens as its initial multiset gives the
// colour. Each transition becomes one transition per binding of its variables under which
// its guard holds, named after the transition and the binding ("Eat_x=3_y=1"), its arcs'
// weights those of the inscriptions evaluated under the binding; several arcs to one place add
// up. Places and transitions keep the order of the coloured net, colours and bindings
// ascending within each.
//
// Only bindings whose input places some firing sequence may mark are unfolded: from the
// initially marked places, the transitions that take tokens from places known to be markable
// make their output places markable, until no more are found. What a transition needs from a
// place that is never marked can never fire, and is left out. Afterwards the places that stay
// empty are removed too (RemoveDeadParts), their count kept.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "colored/ColouredNet.h"

namespace zandorim {

struct UnfoldedArc {
  int Place = 0;  // index into UnfoldedNet::Places
  int64_t Weight = 0;
  bool operator==(const UnfoldedArc&) const = default;
};

struct UnfoldedPlace {
  std::string Name;
  int Origin = 0;  // the coloured place's index
  int64_t Tokens = 0;
};

struct UnfoldedTransition {
  std::string Name;
  int Origin = 0;                    // the coloured transition's index
  std::vector<UnfoldedArc> Inputs;   // by place ascending
  std::vector<UnfoldedArc> Outputs;  // by place ascending
};

struct UnfoldedNet {
  std::vector<UnfoldedPlace> Places;
  std::vector<UnfoldedTransition> Transitions;
  uint64_t RemovedPlaces = 0;       // places that stay empty in every reachable marking
  uint64_t RemovedTransitions = 0;  // transitions that never fire
};

// How large an unfolding may grow before it is refused: enough for any net that the analysis
// can take, far below what would exhaust memory.
struct UnfoldingLimits {
  uint64_t Places = 1'000'000;
  uint64_t Transitions = 1'000'000;
  uint64_t Arcs = 20'000'000;
  uint64_t Tries = 100'000'000;  // colours tried while searching the bindings
};

// The unfolded net, or Limit with what grew past which limit.
Result<UnfoldedNet> Unfold(const ColouredNet& net, const UnfoldingLimits& limits = {});

// Removes the places that no firing sequence can mark (empty at first, and every transition
// that puts tokens there needs such a place) and the transitions that need one.
void RemoveDeadParts(UnfoldedNet& net);

}  // namespace zandorim
