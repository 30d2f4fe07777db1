#pragma once
// IdenticalPlaceRule: places with the same initial count and the same arcs to and from every
// transition hold the same count in every reachable marking; one is kept, the others,
// unobserved, are removed.
//
// Keeps every verdict: a removed place never disables a transition its twin lets fire, so the
// firing sequences are the same and so are the markings on the places left, the deadlocks and
// the bounds.

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

RuleFigures RemoveIdenticalPlaces(ReductionNet& net);

}  // namespace zandorim
