#include "analysis/planner/DeadlockTechnique.h"

#include <algorithm>

#include "structure/NetMatrix.h"
#include "analysis/equation/DeadlockCases.h"
#include "analysis/equation/StateEquation.h"
#include "analysis/equation/TrapConstraints.h"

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

// Traps asked of one case: a solution that empties a trap marked at the start adds the bound
// that the trap holds a token, and the program is solved again, as long as new traps come.
constexpr int MostTrapRounds = 16;

// True when no solution of the equation meets the case and keeps every trap marked at the start
// marked: first on the relaxed program, then on whole firing counts, the traps found kept.
bool RefuteCase(MarkingCase c, const NetMatrix& matrix, const StateEquation& equation, LinearSolver& solver,
                const Deadline& deadline, const EquationSettings& settings) {
  for (const bool integer : {false, true}) {
    const double most = integer ? settings.MostIntegerSeconds : settings.MostProgramSeconds;
    for (int round = 0; round <= MostTrapRounds && !deadline.Passed(); ++round) {
      const Result<std::optional<std::vector<double>>> solution =
          equation.MarkingOf(c, solver, {std::min(most, deadline.SecondsLeft()), integer});
      if (!solution) break;  // the solver gave up: the integer program may still refute it
      if (!*solution) return true;
      const PlaceSet trap = EmptiedMarkedTrap(matrix, **solution);
      if (trap.empty()) break;
      c.push_back(TrapHoldsAToken(trap));
    }
  }
  return false;
}

}  // namespace

bool RefuteDeadlock(const NetStructure& net, LinearSolver& solver, const Deadline& deadline,
                    const EquationSettings& settings) {
  const NetMatrix matrix(net);
  const StateEquation equation(matrix);
  if (!equation.Usable()) return false;
  const std::vector<MarkingCase> cases =
      DeadlockCases(matrix, MostTokens(matrix, equation, solver, deadline, settings), settings.MostCases);
  for (const MarkingCase& c : cases)
    if (!RefuteCase(c, matrix, equation, solver, deadline, settings)) return false;
  return true;
}

}  // namespace zandorim
