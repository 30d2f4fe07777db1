#pragma once
// ImplicitPlaceRule: an unobserved place that never disables a transition the other places
// let fire, proven by a linear program: weights y >= 0 of the other places with
//   y.C <= C[p]                       (m(p) - y.m never falls below its start),
//   y.Pre[t] - y.m0 >= Pre[p,t] - m0(p)  for each t taking from p,
// so that in every reachable marking m(p) >= y.m + m0(p) - y.m0 >= Pre[p,t] whenever the other
// places hold Pre[t]. A place no transition takes from is implicit with y = 0, without a
// program. The only input place of a transition is kept (a transition without inputs is one
// Fire never fires). The places are tried one at a time on the net as it stands, so that no proof
// leans on a place already removed.
//
// Keeps every verdict on what is left: the firing sequences are the same, hence the markings
// on the other places, the deadlocks and the bounds. A program the solver gives up on, or the
// time running out, keeps the place.

#include "analysis/reduce/ReductionNet.h"
#include "analysis/reduce/ReductionPrograms.h"

namespace zandorim {

// Without a solver, only the places no transition takes from.
RuleFigures RemoveImplicitPlaces(ReductionNet& net, const ReductionPrograms& programs);

}  // namespace zandorim
