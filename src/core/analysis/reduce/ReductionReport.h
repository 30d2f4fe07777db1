#pragma once
// ReductionReport: what each reduction rule removed from a net, as `check --verbose` prints it:
//   Structural reductions (keeping deadlocks): 12 places, 10 transitions -> 3 places, 2 transitions
//     dead transitions (empty siphons): 0 places, 1 transition
//     ...
// one line a rule, in the order they run.

#include <string>

#include "analysis/reduce/StructuralReduction.h"

namespace zandorim {

std::string ReductionReportText(const ReductionOutcome& outcome);

}  // namespace zandorim
