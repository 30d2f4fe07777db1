#pragma once
// PreAgglomerationRule: a place p (Agglomeration) marked by one transition h only, whose only
// output is one token into p, and each of whose input places only h takes from. Firing h
// late takes tokens nobody else wants and marks a place only F reads, so h may as well wait
// until just before the f that uses its token: each h;f replaces h and F, and an h whose
// token nobody uses is left unfired.
//
//   reachability, place bounds: kept when h's input places are unobserved (h moved in time
//     changes only them and p);
//   deadlocks: kept (from a marking dead in the reduced net, h fires until its inputs run
//     out, to a marking dead in the net; a marking dead in the net, with the h whose token
//     went unused left unfired, is dead in the reduced net);
//   not the number of markings or edges.

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

RuleFigures AgglomerateBefore(ReductionNet& net);

}  // namespace zandorim
