#pragma once
// Semiflows: the place and transition invariants of a net.
//
// A P-semiflow is a non-negative integer weighting y of the places, not all zero, with
// y·C = 0 for the incidence matrix C (C[p][t] = what firing t adds to p): no firing changes
// the weighted token sum, which therefore stays at its value in the initial marking. A
// T-semiflow is a non-negative integer count x of firings, not all zero, with C·x = 0: firing
// every transition as often as x says, in an order that can be fired, returns any marking to
// itself. Each set is the generating set of minimal supports (FarkasElimination.h): every
// semiflow is a non-negative rational combination of them.
//
// A place that some P-semiflow weighs is bounded whatever the initial marking (its tokens
// never pass the constant divided by its weight); when every place is covered the net is
// conservative in the weighted sense, and one semiflow (the sum of all) covers them all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "structure/FarkasElimination.h"

namespace zandorim {

class NetMatrix;

struct SemiflowTerm {
  int Node = 0;        // place or transition number
  int64_t Weight = 0;  // positive
};
using Semiflow = std::vector<SemiflowTerm>;  // sorted by node

inline constexpr size_t DefaultSemiflowRowLimit = 5000;
// The work (FarkasElimination.h) that the state-space engines give the search for the
// P-semiflows they profit from; a net where it does not suffice is explored without them.
inline constexpr uint64_t EngineSemiflowWork = 1ull << 26;

struct SemiflowSet {
  std::vector<Semiflow> Flows;
  EliminationEnd End = EliminationEnd::Complete;  // else Flows holds only some of them
  std::vector<uint8_t> Covered;  // per node 1..N: weighed by some semiflow found; index 0 unused

  bool Complete() const { return End == EliminationEnd::Complete; }
  // Every node is covered (for P-semiflows: conservative in the weighted sense).
  bool CoversAll() const;
};

SemiflowSet PlaceSemiflows(const NetMatrix& net, size_t rowLimit = DefaultSemiflowRowLimit,
                           uint64_t workLimit = NoWorkLimit);
SemiflowSet TransitionSemiflows(const NetMatrix& net, size_t rowLimit = DefaultSemiflowRowLimit);

// The weighted token sum of a P-semiflow in the marking (indexed by place); none when a
// place it weighs holds ω.
std::optional<int64_t> SemiflowSum(const Semiflow& flow, const std::vector<int16_t>& marking);

}  // namespace zandorim
