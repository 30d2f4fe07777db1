#pragma once
// DeadlockWalk: the random walks asked for a dead marking alone, for the report of a net whose
// exploration stopped before it could say: the first walk that ends in one gives its firing
// sequence, replayed with the firing rule. It is a witness, not a shortest one.

#include "analysis/GlobalProperties.h"
#include "analysis/walks/RandomWalks.h"
#include "net/NetStructure.h"

namespace zandorim {

// Found, with the sequence and the dead marking, or not found.
MarkingWitness WalkToDeadlock(const NetStructure& net, const WalkOptions& options);

}  // namespace zandorim
