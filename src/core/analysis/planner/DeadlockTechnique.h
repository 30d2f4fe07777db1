#pragma once
// DeadlockTechnique: the state equation's word on ReachabilityDeadlock. When no dead marking
// (DeadlockCases) satisfies it, no reachable marking is dead, and the verdict is FALSE; a
// dead marking it admits proves nothing, and the exploration decides.
//
// A dead marking the equation admits may empty a trap that starts marked, which no reachable
// marking does: the trap is then required marked and the equation asked again (TrapConstraints).
//
// The places' bounds that let a transition's deadness be one bound are the equation's own
// largest counts, asked only of the input places of transitions with several.

#include "analysis/equation/LinearProgram.h"
#include "analysis/planner/EquationTechnique.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

// True when the equation proves that no reachable marking is dead.
bool RefuteDeadlock(const NetStructure& net, LinearSolver& solver, const Deadline& deadline,
                    const EquationSettings& settings);

}  // namespace zandorim
