#pragma once
// CtlChecker: a CTL formula decided at the initial marking by local model checking: each
// operator is evaluated at a marking only when an operator above it asks, by a depth-first
// walk of the graph that stops at the first marking deciding it, and every value found is
// kept for the rest of the formula. So EF p stops at the first marking with p, AG p at the
// first without, and the graph is explored no further than the formula needs.
//
// The formula is first put in terms of EX, AX, E[p U q], EG p and the boolean connectives
// (AF p is not EG not p, AG p is not EF not p, A[p U q] is not (E[not q U not p and not q]
// or EG not q)). An until walks the markings where p holds and stops at one with q; EG p
// walks those with p and stops at a cycle or a deadlock (a path that ends is maximal).
//
// Paths are maximal: a path that reaches a deadlock ends there. A deadlock has no next
// marking, so EX p fails there and AX p holds; EG p holds at a deadlock with p (the path that
// ends there is p all along), and E[p U q], A[p U q], AF q need q by the deadlock at the
// latest. This is the contest's reading: on the models with deadlocks whose verdicts belong
// to their formulas (Philosophers), it gives every verdict, where a deadlock repeating itself
// (EX p and AX p as p there, LtlChecker's reading) gives two of each model's 32 wrong.

#include "analysis/Formula.h"
#include "analysis/GlobalProperties.h"
#include "analysis/temporal/StateGraph.h"
#include "base/Result.h"

namespace zandorim {

// Whether the formula is CTL: every temporal operator directly under a path quantifier.
bool IsCtl(const Formula& formula);

// The verdict at the initial marking; a failure when the graph grew past its limits (Limit)
// or the formula is no CTL (NotSupported).
Result<bool> CheckCtl(StateGraph& graph, const Formula& formula);

}  // namespace zandorim
