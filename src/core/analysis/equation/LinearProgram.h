#pragma once
// LinearProgram: a linear (or integer) program over non-negative variables, as the analyses
// state it, and LinearSolver, the interface through which a solver outside the core answers
// it. The core builds programs and reads outcomes; only src/exchange/lp knows a solver.
//
// Infeasible and unbounded are answers; a solver that gives up (its time limit, a numerical
// failure) returns a Failure, which no analysis ever takes for a verdict.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Result.h"

namespace zandorim {

struct LinearTerm {
  int Variable = 0;  // 0 .. Variables - 1
  int64_t Coefficient = 0;
};

// Lower <= sum of the terms <= Upper, either side possibly open.
struct LinearRow {
  std::vector<LinearTerm> Terms;
  std::optional<int64_t> Lower;
  std::optional<int64_t> Upper;
};

struct LinearProgram {
  int Variables = 0;        // each at least 0, with no upper bound
  std::vector<LinearRow> Rows;
  std::vector<LinearTerm> Objective;  // empty: any feasible point will do
  bool Maximize = true;
  std::vector<int> IntegerVariables;  // with Integer solving: these take whole values
};

// Unbounded with Integer solving: the relaxed program is, and the whole one is unbounded or
// infeasible; either way nothing is bounded or refuted by it.
enum class LinearStatus : uint8_t { Optimal, Infeasible, Unbounded };

struct LinearOutcome {
  LinearStatus Status = LinearStatus::Optimal;
  double Objective = 0;  // with Optimal
  std::vector<double> Values;  // with Optimal, where the solver tells them: each variable's
};

struct LinearLimits {
  double Seconds = 10;   // for this one program
  bool Integer = false;  // solve with IntegerVariables whole (branch and bound), else relaxed
};

class LinearSolver {
 public:
  virtual ~LinearSolver() = default;
  virtual Result<LinearOutcome> Solve(const LinearProgram& program, const LinearLimits& limits) = 0;
};

}  // namespace zandorim
