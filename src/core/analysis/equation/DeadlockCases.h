#pragma once
// DeadlockCases: the dead markings as cases for the state equation: every transition lacks
// tokens in some input place.
//
// A transition with one input place gives one bound (m_p < W). One whose input places never
// hold more than their arc weights (mostTokens) is dead exactly when the inputs together hold
// less than the weights together: one bound again. Any other is a choice of input place, one
// case each, kept while the cases stay within mostCases (else left out, which widens them).
// A transition without input places is never dead: then there are no cases.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "structure/NetMatrix.h"
#include "analysis/equation/MarkingCases.h"

namespace zandorim {

// mostTokens per place 1..P: a bound of its count in every reachable marking, or -1 if none
// is known.
std::vector<MarkingCase> DeadlockCases(const NetMatrix& matrix, const std::vector<int64_t>& mostTokens,
                                       size_t mostCases);

}  // namespace zandorim
