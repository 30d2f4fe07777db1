#include "analysis/planner/DeadlockTechnique.h"

#include <algorithm>

#include "structure/NetMatrix.h"
#include "analysis/equation/DeadlockCases.h"
#include "analysis/equation/StateEquation.h"

namespace zandorim {

namespace {

std::vector<int64_t> MostTokens(const NetMatrix& matrix, const StateEquation& equation, LinearSolver& solver,
                                const Deadline& deadline, const EquationSettings& settings) {
  std::vector<int64_t> most(size_t(matrix.PlaceCount()) + 1, -1);
  for (int t = 1; t <= matrix.TransitionCount(); ++t) {
    if (matrix.Inputs(t).size() < 2) continue;
    for (const WeightedArc& arc : matrix.Inputs(t)) {
      if (most[size_t(arc.Node)] >= 0 || deadline.Passed()) continue;
      const LinearLimits limits{std::min(settings.MostProgramSeconds, deadline.SecondsLeft()), false};
      const Result<std::optional<int64_t>> largest = equation.Largest({arc.Node}, solver, limits);
      if (largest && *largest) most[size_t(arc.Node)] = **largest;
    }
  }
  return most;
}

}  // namespace

bool RefuteDeadlock(const NetStructure& net, LinearSolver& solver, const Deadline& deadline,
                    const EquationSettings& settings) {
  const NetMatrix matrix(net);
  const StateEquation equation(matrix);
  if (!equation.Usable()) return false;
  const std::vector<MarkingCase> cases =
      DeadlockCases(matrix, MostTokens(matrix, equation, solver, deadline, settings), settings.MostCases);
  for (const MarkingCase& c : cases) {
    bool refuted = false;
    for (const bool integer : {false, true}) {
      if (refuted || deadline.Passed()) break;
      const double most = integer ? settings.MostIntegerSeconds : settings.MostProgramSeconds;
      const Result<bool> admits = equation.Admits(c, solver, {std::min(most, deadline.SecondsLeft()), integer});
      refuted = admits && !*admits;
    }
    if (!refuted) return false;
  }
  return true;
}

}  // namespace zandorim
