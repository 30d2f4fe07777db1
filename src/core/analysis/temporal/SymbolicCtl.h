#pragma once
// SymbolicCtl: a CTL formula decided on the reachable set's decision diagram, by fixpoints of
// sets of markings rather than a walk of the graph. Every subformula becomes the set of the
// reachable markings where it holds:
//   a predicate: its connectives as set operations, its comparisons of token sums by one pass
//     over the diagram carrying the partial sum, is-fireable by the events' enabled parts;
//   EX p: the reachable markings with a successor in p (a deadlock has none: EX p fails there
//     and AX p = not EX not p holds, as CtlChecker reads paths);
//   E[p U q]: the least fixpoint of q or (p and EX); EF q (p true) by backward saturation;
//   EG p: the greatest fixpoint of p and (EX or deadlock), a path that ends being maximal;
//   the A operators through these, as CtlChecker puts them (AF p = not EG not p, AG p = not
//   EF not p, A[p U q] = not (E[not q U not p and not q] or EG not q)).
// The verdict is whether the initial marking is in the root's set.

#include <vector>

#include "analysis/Formula.h"
#include "base/Result.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

// On a space that was built, of the same net the formula names; a failure when the formula is
// no CTL (NotSupported), or memory or the space's deadline stops it (OutOfMemory, Limit).
Result<bool> CheckCtlSymbolically(SymbolicStateSpace& space, const Formula& formula);
// The reachable markings where the formula holds, with the same failures; the set is valid
// until the store's next safe point unless the caller protects it.
Result<MddId> SymbolicCtlSet(SymbolicStateSpace& space, const Formula& formula);

}  // namespace zandorim
