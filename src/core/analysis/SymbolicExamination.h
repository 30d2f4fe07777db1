#pragma once
// SymbolicExamination: StateSpace and the global properties (ReachabilityDeadlock, OneSafe,
// QuasiLiveness, Liveness, StableMarking) answered from the reachable set's decision diagram,
// for the explicit examinations when their graph grows too large and on their own for a net too
// large for the system's NetStructure (more than MaxNetNodes places or transitions), which only
// the diagrams hold.

#include <string>
#include <vector>

#include "analysis/Examination.h"
#include "base/Result.h"
#include "symbolic/SymbolicNet.h"

namespace zandorim {

bool HasSymbolicAnswer(Examination examination);

// The examination's lines (technique DECISION_DIAGRAMS), or why the diagram gave none: memory,
// the deadline, the node budget, the token cap.
Result<std::vector<std::string>> SymbolicExaminationLines(const SymbolicNet& net, Examination examination,
                                                          const ExaminationOptions& options);

// The whole examination of a net that only the diagrams hold: its lines, or CANNOT_COMPUTE
// with the reason (also for a net with transitions without input places, which the contest
// fires at will and Fire never does, and for an examination the diagrams do not answer).
ExaminationResult RunSymbolicExamination(const SymbolicNet& net, Examination examination,
                                         const ExaminationOptions& options);

}  // namespace zandorim
