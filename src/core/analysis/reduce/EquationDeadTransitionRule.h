#pragma once
// EquationDeadTransitionRule: a transition that the state equation proves never enabled (no
// solution of m = m0 + C x, m >= 0, x >= 0 has m >= Pre[t]) never fires, and is removed, one
// relaxed program a transition, asked of the net as the other rules left it.
//
// Keeps every verdict, as DeadTransitionRule: the equation admits every reachable marking,
// so a transition no solution enables is enabled in none (a formula asking for an observed
// one reads false).

#include "analysis/reduce/ReductionNet.h"
#include "analysis/reduce/ReductionPrograms.h"

namespace zandorim {

RuleFigures RemoveTransitionsTheEquationKills(ReductionNet& net, const ReductionPrograms& programs);

}  // namespace zandorim
