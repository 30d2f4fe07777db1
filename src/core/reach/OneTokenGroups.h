#pragma once
// OneTokenGroups: the groups of places that hold one token at most between them in every
// reachable marking, for the packed stores of the explorer and the reachability tree
// (PackedLayout gives each group one field: which place holds the token, or none).

#include <cstdint>
#include <vector>

#include "reach/PackedLayout.h"
#include "structure/Semiflows.h"

namespace zandorim {

// The places of weight 1 in a P-semiflow whose weighted sum is 1 in the initial marking
// (indexed by place), taken greedily where they save the most bits, each place in one group.
std::vector<PackedLayout::Group> OneTokenGroups(const SemiflowSet& flows, const std::vector<int16_t>& initial);

}  // namespace zandorim
