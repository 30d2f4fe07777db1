#pragma once
// StubbornTechnique: the planner's explorations of graphs reduced by stubborn sets
// (STUBBORN_SETS), each for one verdict: the deadlock of ReachabilityDeadlock, and each open
// formula of ReachabilityCardinality and ReachabilityFireability on its own (the sets of one
// formula leave out more than those of all together). A verdict they do not reach within
// their share of the time stays open for the full exploration.

#include <string>
#include <vector>

#include "analysis/Examination.h"
#include "analysis/planner/PlannedAnswer.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

// The open formulas, one after another, each with an even share of the time the deadline
// gives.
void DecideByStubbornSets(const NetStructure& net, const std::vector<Property>& properties,
                          const ExaminationOptions& options, const Deadline& deadline,
                          std::vector<PlannedAnswer>& answers);

// "TRUE" or "FALSE" for ReachabilityDeadlock, or empty when the reduced graph did not decide.
std::string DeadlockByStubbornSets(const NetStructure& net, const ExaminationOptions& options,
                                   const Deadline& deadline);

}  // namespace zandorim
