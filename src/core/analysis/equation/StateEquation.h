#pragma once
// StateEquation: m = m0 + C x with m, x >= 0, the condition every reachable marking m meets
// for some count x of firings (C the incidence matrix). It holds for more markings than are
// reachable, so what it refutes is unreachable, and what it admits proves nothing. The
// contest's rule is assumed: no cap on a place, a transition without input places fires at
// will; a marking unreachable under it is unreachable under Fire too.
//
// Programs: the variables are m_1 .. m_P, then x_1 .. x_T; the x are the integer ones.

#include <cstdint>
#include <optional>
#include <vector>

#include "structure/NetMatrix.h"
#include "analysis/equation/LinearProgram.h"
#include "analysis/equation/MarkingCases.h"

namespace zandorim {

class StateEquation {
 public:
  explicit StateEquation(const NetMatrix& matrix);

  // False when the initial marking holds ω: the equation says nothing then.
  bool Usable() const { return usable_; }

  // Whether some solution meets every bound of the case: false proves no marking of the
  // case reachable. With limits.Integer, whole firing counts only.
  Result<bool> Admits(const MarkingCase& bounds, LinearSolver& solver, const LinearLimits& limits) const;
  // The same, with a marking that meets the case (slots 1..P) when some solution does: none
  // when none does; an empty marking when the solver tells no values.
  Result<std::optional<std::vector<double>>> MarkingOf(const MarkingCase& bounds, LinearSolver& solver,
                                                       const LinearLimits& limits) const;

  // The largest token sum of the places over the solutions, rounded down to a whole number
  // (an upper bound of every reachable marking's); none when unbounded.
  Result<std::optional<int64_t>> Largest(const std::vector<int>& places, LinearSolver& solver,
                                         const LinearLimits& limits) const;

 private:
  LinearProgram program_;
  int placeCount_ = 0;
  bool usable_ = true;
};

}  // namespace zandorim
