#pragma once
// ReductionPrograms: what the rules that solve linear programs are given: the solver, the
// moment by which all their programs must end, and the most one program may take. A program
// the solver gives up on proves nothing, so a rule keeps what it would have removed.

#include <algorithm>

#include "analysis/equation/LinearProgram.h"
#include "base/Deadline.h"

namespace zandorim {

struct ReductionPrograms {
  LinearSolver* Solver = nullptr;  // null: no programs
  Deadline Until;
  double MostProgramSeconds = 0.5;

  bool Usable() const { return Solver && !Until.Passed(); }
  LinearLimits Limits() const { return {std::min(MostProgramSeconds, Until.SecondsLeft()), false}; }
};

}  // namespace zandorim
