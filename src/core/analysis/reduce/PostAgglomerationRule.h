#pragma once
// PostAgglomerationRule: a place p (Agglomeration) each of whose consumers f takes one token
// from p and nothing else. Once p is marked such an f can fire and nothing can stop it, so it
// may as well fire at once after the h that marked p: each h;f replaces h and f.
//
//   reachability, place bounds: kept when no f puts tokens into an observed place (an f
//     fired earlier changes only unobserved places, and firing it earlier disables nothing:
//     it takes from p alone);
//   deadlocks: kept (a dead marking leaves p empty, or an f could fire; a marking dead in the
//     reduced net is dead in the net, p being empty there);
//   not the number of markings or edges.

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

RuleFigures AgglomerateAfter(ReductionNet& net);

}  // namespace zandorim
