#pragma once
// GlpkSolver: the core's linear programs solved by GLPK, the simplex method for the relaxed
// programs and branch and cut for the integer ones, each within its time limit and silent.

#include "analysis/equation/LinearProgram.h"

namespace zandorim {

class GlpkSolver final : public LinearSolver {
 public:
  Result<LinearOutcome> Solve(const LinearProgram& program, const LinearLimits& limits) override;
};

}  // namespace zandorim
