#pragma once
// ExaminationPlanner: an examination answered by its techniques in order of cost, each within
// a share of the time limit, every line handed on as soon as it is certain.
//
//   the formulas and bounds of a property file: the state equation (LP_APPROX), then for the
//     formulas the random walks and the directed search (WalkTechnique), then each open
//     reachability formula on a graph reduced by stubborn sets (STUBBORN_SETS), then the
//     explicit exploration (EXPLICIT) of what is still open, which stops once every property
//     is decided; a bound the equation proved is decided as soon as a marking reaches it;
//   the deadlock examination: the state equation, the walks and the search, the graph reduced
//     by stubborn sets, the exploration;
//   the global properties and the state space: the explicit exploration;
//   before all, for the reachability formulas, the bounds and deadlock, the structural
//     reductions (reduce/StructuralReduction), which keep the places and transitions the
//     properties read, and the techniques above ask the reduced net.
// What no technique decides within the limits is CANNOT_COMPUTE, with the reason. The lines
// keep the contest's format (Examination.h); their TECHNIQUES name what decided each.

#include <functional>
#include <string>
#include <vector>

#include "analysis/Examination.h"
#include "analysis/equation/LinearProgram.h"
#include "analysis/planner/EquationTechnique.h"
#include "analysis/planner/WalkTechnique.h"

namespace zandorim {

struct PlanOptions {
  ExaminationOptions Explicit;     // memory and threads of the exploration; its Deadline is set here
  double TimeLimit = 0;            // seconds for the whole examination; 0: none
  LinearSolver* Solver = nullptr;  // null: no state equation
  EquationSettings Equation;
  double EquationShare = 0.4;  // of the time limit, at most, for the state equation
  WalkSettings Walks;          // its threads and memory are the exploration's
  // The net reduced first (STRUCTURAL_REDUCTION) for the examinations whose verdicts the
  // reductions keep: the reachability formulas, UpperBounds and ReachabilityDeadlock.
  bool Reduce = true;
  double ReductionShare = 0.1;       // of the time limit, at most, for the implicit places' programs
  double MostReductionSeconds = 5;   // for them where no time limit is set
  // The deadlock and the reachability formulas on graphs reduced by stubborn sets first
  // (STUBBORN_SETS), within StubbornShare of the time left; false: the full graph only.
  bool Stubborn = true;
  double StubbornShare = 0.3;
  // Each line as soon as it is certain; the result holds them too, in the properties' order.
  std::function<void(const std::string& line)> Answer;
};

ExaminationResult PlanExamination(const NetStructure& net, Examination examination,
                                  const std::vector<Property>& properties, const PlanOptions& options);

}  // namespace zandorim
