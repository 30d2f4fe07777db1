#pragma once
// MarkingCases: a predicate of a formula as a disjunction of cases, each a conjunction of
// linear bounds on the token counts, for the state equation to refute case by case.
//
// The cases cover every marking that satisfies the predicate (possibly more): where the
// disjunctive form would pass mostCases, a conjunct is left out or a disjunction taken as
// true, which only widens the set. So "no case is reachable" proves "no marking that
// satisfies the predicate is reachable", and nothing else may be concluded from them.
// Strict comparisons are tightened by one, as token counts are whole numbers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/Formula.h"
#include "structure/NetMatrix.h"
#include "analysis/equation/LinearProgram.h"

namespace zandorim {

// The sum of Coefficient * m[Variable] over the terms (Variable a place number) is at most Most.
struct MarkingBound {
  std::vector<LinearTerm> Terms;
  int64_t Most = 0;
};

using MarkingCase = std::vector<MarkingBound>;  // all of them hold

// The cases of a conjunction of parts, smallest parts first; a part that would pass mostCases
// is left out. And of a disjunction: taken as true (one case without bounds) past mostCases.
std::vector<MarkingCase> AllOfCases(std::vector<std::vector<MarkingCase>> parts, size_t mostCases);
std::vector<MarkingCase> AnyOfCases(const std::vector<std::vector<MarkingCase>>& parts, size_t mostCases);

// The cases of the predicate at node (or of its negation, with holds false); none: no
// marking satisfies it; one empty case: no bound could be kept.
std::vector<MarkingCase> CasesOf(const Formula& formula, uint32_t node, bool holds, const NetMatrix& matrix,
                                 size_t mostCases);

}  // namespace zandorim
