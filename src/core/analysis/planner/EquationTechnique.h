#pragma once
// EquationTechnique: what the state equation decides of the open properties of an examination.
//
//   EF p is FALSE when no case of p is admitted; AG p is TRUE when no case of not p is.
//   A place bound is decided when the largest sum the equation admits is the initial one
//   (which is reached); otherwise that sum is kept as the property's Ceiling, for the
//   exploration to reach.
// First every property on the relaxed programs (quick), then the ones still open on integer
// firing counts, each program within its share of the deadline. A program the solver gives
// up on decides nothing.

#include <cstddef>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/equation/LinearProgram.h"
#include "analysis/planner/PlannedAnswer.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

struct EquationSettings {
  size_t MostCases = 32;             // cases of one predicate, each a program
  double MostProgramSeconds = 5;     // for one relaxed program, whatever the deadline leaves
  double MostIntegerSeconds = 1;     // for one integer program: branch and bound can take long
  double MostSeconds = 20;           // for the whole technique where no time limit is set
};

void DecideByStateEquation(const NetStructure& net, const std::vector<Property>& properties, LinearSolver& solver,
                           const Deadline& deadline, const EquationSettings& settings,
                           std::vector<PlannedAnswer>& answers);

}  // namespace zandorim
