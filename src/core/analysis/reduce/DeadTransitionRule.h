#pragma once
// DeadTransitionRule: the largest siphon among the places empty at the start stays empty (a
// transition that puts tokens into it must take some from it first), so every transition with
// an input place in it never fires. The rule removes those transitions and the siphon's
// places; an observed place of the siphon stays, without arcs, at 0.
//
// Keeps every verdict: the reachable markings are the same on the places left, the removed
// places hold 0 throughout, and no removed transition is ever enabled (a formula asking for an
// observed one reads false, ObservedElements). Deadlocks, bounds and reachability alike.

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

RuleFigures RemoveDeadTransitions(ReductionNet& net);

}  // namespace zandorim
