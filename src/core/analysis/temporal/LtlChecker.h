#pragma once
// LtlChecker: A f decided on the net by the automaton of not f (TranslateToBuchi) and the
// emptiness of its product with the markings (AcceptingLasso): f holds on every path exactly
// when no path is accepted; an accepted lasso is the counterexample.
//
// A deadlock ends a path; the path then stays in the deadlock for ever (it repeats its last
// marking, a step of no transition, 0 in a lasso), so that X f holds at a deadlock when f
// does there, and G f on the path when f holds up to and in the deadlock.

#include <optional>

#include "analysis/Formula.h"
#include "analysis/temporal/ProductEmptiness.h"
#include "analysis/temporal/StateGraph.h"
#include "base/Result.h"

namespace zandorim {

struct LtlVerdict {
  bool Holds = false;
  // The path that decides it, where one does: for A f, a path where f fails (when it fails);
  // for E f, a path where f holds (when it holds).
  std::optional<Lasso> Path;
};

// Whether the formula is one path quantifier over a path formula without quantifiers, under
// negations only.
bool IsLtl(const Formula& formula);

// The verdict of an LTL formula at the initial marking; a failure when the graph grew past its
// limits (Limit), the automaton would be too large or the formula is no LTL (NotSupported).
Result<LtlVerdict> CheckLtl(StateGraph& graph, const Formula& formula);

}  // namespace zandorim
