#pragma once
// StructuralReduction: the rules applied in turn, cheapest first, until none removes anything
// more: dead transitions, identical transitions and places, post- and pre-agglomeration. Each
// rule keeps the reachable markings on the observed places, the enabling of the observed
// transitions and the existence of dead markings (its header says how), so the properties,
// renumbered, have the same verdicts on the reduced net as on the net read, and so has
// ReachabilityDeadlock. Only a firing sequence changes: OriginalSequence maps one back.

#include <optional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/equation/LinearProgram.h"
#include "base/Deadline.h"
#include "analysis/reduce/ReductionNet.h"
#include "net/NetStructure.h"

namespace zandorim {

struct ReductionOutcome {
  std::optional<ReducedNet> Reduced;  // none: the net cannot be reduced, or nothing was removed
  std::vector<RuleFigures> Rules;     // what each rule removed, in the rules' order
  int PlacesBefore = 0, TransitionsBefore = 0;
  int PlacesAfter = 0, TransitionsAfter = 0;
};

struct ReductionSettings {
  LinearSolver* Solver = nullptr;  // for the implicit places; null: only those nobody takes from
  Deadline Until;                  // for the linear programs
};

// The properties say what is observed; none: only the dead markings matter.
ReductionOutcome ReduceNet(const NetStructure& net, const std::vector<Property>& properties,
                           const ReductionSettings& settings = {});

}  // namespace zandorim
