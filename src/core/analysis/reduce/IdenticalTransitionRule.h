#pragma once
// IdenticalTransitionRule: of transitions with the same input and output arcs, one is kept;
// the others, unobserved, are removed.
//
// Keeps every verdict on markings and on the transitions left: the reachable markings, the
// deadlocks and the bounds are the same (a removed transition fires exactly where its twin
// does, to the same marking). Not the number of edges of the graph.

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

RuleFigures RemoveIdenticalTransitions(ReductionNet& net);

}  // namespace zandorim
