#pragma once
// The texts of the symbolic state space: the contest's StateSpace lines (as Examination.h
// lays them out, with the technique DECISION_DIAGRAMS) and the report a person reads.

#include <string>
#include <vector>

#include "base/Techniques.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

inline const std::string SymbolicTechnique = TechniquesText({DecisionDiagramTechnique});

std::vector<std::string> StateSpaceLines(const StateSpaceFigures& figures);
// One figure a line: markings, edges, the largest counts, and the diagram's size.
std::string SymbolicReportText(const StateSpaceFigures& figures);

}  // namespace zandorim
