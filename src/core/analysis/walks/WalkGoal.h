#pragma once
// WalkGoal: a marking the walks and the directed search look for: one where a predicate takes
// a wanted value. EF p looks for p (a witness: TRUE), AG p for not p (a counterexample:
// FALSE), the deadlock examination for the predicate "deadlock" (TRUE).
//
// Meeting a goal proves something only where this system's firing rule and the contest's
// agree on the marking: the contest knows no cap on a place, so a marking in which the cap
// alone holds a transition back (it would be enabled, and a deadlock or a "not fireable"
// would be seen wrongly) decides nothing.

#include <cstddef>
#include <vector>

#include "analysis/Formula.h"
#include "reach/CompiledNet.h"

namespace zandorim {

struct WalkGoal {
  const Formula* Predicate = nullptr;  // outlives the search
  bool Wanted = true;                  // the value looked for

  bool IsDeadlock() const { return Predicate->Node(Predicate->Root()).Kind == FormulaKind::Deadlock; }
  // Whether the marking has what is looked for (without the cap's check).
  bool Met(const int16_t* m, const CompiledNet& net) const { return Predicate->Holds(m, net) == Wanted; }
};

// Whether the cap on a place holds back no transition that has all its input tokens in m.
bool CapHoldsNothingBack(const int16_t* m, const CompiledNet& net);

// The predicate "deadlock", the goal of the deadlock examination.
Formula DeadlockPredicate();

// Whether the walks can look for the predicate: no temporal operator inside.
bool Walkable(const Formula& predicate);

}  // namespace zandorim
