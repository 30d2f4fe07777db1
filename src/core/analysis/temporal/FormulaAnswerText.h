#pragma once
// How a checked formula reads for people, in the CLI's report and the analysis window alike:
// the logic's name, the verdict, and the firing sequence that shows it, named as the net
// names its transitions.

#include <string>

#include "analysis/AnalysisReport.h"
#include "analysis/temporal/UserFormula.h"

namespace zandorim {

const char* LogicName(TemporalLogic logic);  // "CTL", "LTL"
const char* VerdictWord(bool holds);         // "TRUE", "FALSE"
// "Witness" where the formula holds, "Counterexample" where it fails.
const char* PathRole(bool holds);

// "t1 t2" for a finite sequence; a lasso repeats its cycle: "t1, then for ever: t2 t3", or
// "t1 t2, then the deadlock for ever" where the cycle is the deadlock's own step; "nothing
// fired" for an empty prefix.
std::string FormulaPathText(const FormulaPath& path, const NetNames& names);

}  // namespace zandorim
