#pragma once
// SemiflowBounds: the counts each place can reach at most as the P-semiflows prove them, for
// sizing a packed layout before the first marking is stored: a store whose fields start as
// wide as the proof allows never writes its rows again for those places.
//
// A P-semiflow y keeps y·m equal to y·m0 in every reachable marking, so a place k that it
// weighs holds at most floor(y·m0 / y[k]) tokens. A place that no semiflow weighs (or only
// ones whose places hold ω) gets its initial count, and grows as counts are met. Every need is
// at least the initial count, so a wrong semiflow can only make a field too narrow, which the
// store widens when a count outside it comes, as it does for any count.

#include <cstdint>
#include <vector>

#include "reach/PackedLayout.h"
#include "structure/Semiflows.h"

namespace zandorim {

// Per place 1..P of the initial marking (indexed by place; [0] unused).
std::vector<PackedLayout::Need> SemiflowBounds(const SemiflowSet& flows, const std::vector<int16_t>& initial);

}  // namespace zandorim
