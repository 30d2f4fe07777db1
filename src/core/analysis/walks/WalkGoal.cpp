/*
 * Tests a marking against the cap on places, and predicates for use as goals of the walks.
 */
#include "analysis/walks/WalkGoal.h"

namespace zandorim {

bool CapHoldsNothingBack(const int16_t* m, const CompiledNet& net) {
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    if (!net.CanFire(t) || net.IsEnabled(m, t)) continue;
    // Not enabled though every input has its tokens means the cap stands in the way; one such
    // transition settles the answer.
    bool inputs = true;
    for (const PlaceChange& c : net.Touched(t))
      if (m[c.Place] != Omega && m[c.Place] < c.Consume) inputs = false;
    if (inputs) return false;
  }
  return true;
}

Formula DeadlockPredicate() {
  Formula f;
  FormulaNode deadlock;
  deadlock.Kind = FormulaKind::Deadlock;
  f.Add(deadlock);
  return f;
}

bool Walkable(const Formula& predicate) { return !predicate.Empty() && !predicate.HasTemporal(predicate.Root()); }

}  // namespace zandorim
