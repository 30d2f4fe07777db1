#pragma once
// ProductEmptiness: whether a labelled system (the net's markings with the atoms that hold in
// each) has a path that a generalised Büchi automaton accepts, searched on the fly in the
// product of the two by Couvreur's algorithm: one depth-first walk that keeps the roots of the
// strongly connected components still open with the acceptance sets met in each, and stops as
// soon as a component meets them all. The answer is then a lasso of the system: the
// transitions from the initial state to a state of the component, and a cycle through the
// component back to that state that meets every acceptance set.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/temporal/BuchiAutomaton.h"

namespace zandorim {

class LabelledSystem {
 public:
  virtual ~LabelledSystem() = default;
  // The atoms (bits) that hold in the state; the initial state is 0.
  virtual uint64_t Atoms(uint32_t state) = 0;
  // The successors, each with the transition that leads there; every state has one at least.
  virtual void Successors(uint32_t state, std::vector<std::pair<uint32_t, int>>& out) = 0;
};

struct Lasso {
  std::vector<int> Prefix;  // the transitions from the initial state to the cycle's first state
  std::vector<int> Cycle;   // the transitions of the cycle, back to that state
};

// A lasso the automaton accepts, or nullopt when there is none. The system's own limits
// (StateGraphFull) pass through.
std::optional<Lasso> AcceptingLasso(LabelledSystem& system, const BuchiAutomaton& automaton);

}  // namespace zandorim
