#pragma once
// The contest's examinations of a coloured net. The state-space figures, deadlocks, bounds
// and formulas are those of its unfolding; four global properties are asked of its coloured
// places and transitions instead:
//   OneSafe         no coloured place ever holds more than one token, of all its colours
//   StableMarking   some coloured place keeps the same number of tokens, of all its colours,
//                   in every reachable marking (one the unfolding left without places holds 0)
//   QuasiLiveness   every coloured transition fires under some binding somewhere
//   Liveness        from every reachable marking, every coloured transition can still fire
//                   under some binding
// Where the unfolded net gets no answer (its rules, its limits), neither do these. The
// classification (GenericProperties) is not given: the unfolding leaves out places and
// transitions that a classification of the coloured net counts.

#include <vector>

#include "analysis/Examination.h"
#include "analysis/planner/ExaminationPlanner.h"
#include "colored/UnfoldingMap.h"

namespace zandorim {

// By the explicit exploration alone, which stops at the options' Deadline.
ExaminationResult RunColouredExamination(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                         const std::vector<Property>& properties, const ExaminationOptions& options);

// As `mcc` answers: the examinations of the unfolded net by their planned techniques within
// the time limit, the four of the coloured places and transitions explicitly within it.
ExaminationResult PlanColouredExamination(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                          const std::vector<Property>& properties, const PlanOptions& options);

}  // namespace zandorim
