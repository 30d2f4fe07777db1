#pragma once
// WitnessReplay: a firing sequence that a walk or the search says leads to a goal, fired again
// from the initial marking with the net's own firing rule (NetStructure::Fire), step by step,
// and the goal asked of the marking it ends in. Only a replayed sequence decides a property.

#include <optional>
#include <vector>

#include "analysis/walks/WalkGoal.h"
#include "net/NetStructure.h"
#include "reach/CompiledNet.h"

namespace zandorim {

// The marking the sequence leads to (indexed by place, slots 1..P), or none when a step is
// not enabled, or the marking does not meet the goal.
std::optional<std::vector<int16_t>> ReplayWitness(const NetStructure& net, const CompiledNet& compiled,
                                                  const std::vector<int>& path, const WalkGoal& goal);

}  // namespace zandorim
