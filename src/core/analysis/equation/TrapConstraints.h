#pragma once
// TrapConstraints: what the traps add to the state equation. A trap that holds a token once
// always holds one, so a trap marked at the start is marked in every reachable marking: a
// solution of the equation that empties such a trap is no reachable marking, and the bound
// "the trap holds a token" may join the program.
//
// The trap asked of a solution is the largest one among the places it leaves empty (every
// trap there lies inside it, so it is marked at the start if any of them is).

#include <vector>

#include "analysis/SiphonsAndTraps.h"
#include "analysis/equation/MarkingCases.h"
#include "structure/NetMatrix.h"

namespace zandorim {

// The largest trap among the places the marking (slots 1..P) leaves empty, when the initial
// marking marks it; else empty.
PlaceSet EmptiedMarkedTrap(const NetMatrix& matrix, const std::vector<double>& marking);

// The trap holds at least one token: -(sum of its places) <= -1.
MarkingBound TrapHoldsAToken(const PlaceSet& trap);

}  // namespace zandorim
