/*
 * Turns the net into one linear program, built once in the constructor, and answers every question
 * on a copy of it. MarkingOf adds a row for each bound of a case, Largest adds an objective to
 * maximize, and Admits only looks at whether MarkingOf found something. The queries are const and
 * leave program_ as it was, so they can be asked in any order. None of them looks at usable_, so
 * callers ask Usable() first.
 */
#include "analysis/equation/StateEquation.h"

#include <cmath>

#include "net/NetStructure.h"

namespace zandorim {

StateEquation::StateEquation(const NetMatrix& matrix) : placeCount_(matrix.PlaceCount()) {
  const int transitions = matrix.TransitionCount();
  program_.Variables = placeCount_ + transitions;
  std::vector<LinearRow> rows(static_cast<size_t>(placeCount_));
  for (int p = 1; p <= placeCount_; ++p) {
    const int16_t initial = matrix.Initial()[size_t(p)];
    if (initial == Omega) usable_ = false;
    // Row p reads m_p - (sum of C[p][t] * x_t) = m0(p), hence the equal limits. With 2 tokens at
    // the start and a transition that adds 1, the row is m - x = 2, and x = 3 gives m = 5. Places
    // count from 1 and variables from 0, so place p is variable p - 1.
    rows[size_t(p) - 1].Terms.push_back({p - 1, 1});
    rows[size_t(p) - 1].Lower = rows[size_t(p) - 1].Upper = initial;
  }
  for (int t = 1; t <= transitions; ++t) {
    program_.IntegerVariables.push_back(placeCount_ + t - 1);
    for (const WeightedArc& change : matrix.Changes(t))
      rows[size_t(change.Node) - 1].Terms.push_back({placeCount_ + t - 1, -int64_t(change.Weight)});
  }
  program_.Rows = std::move(rows);
}

Result<bool> StateEquation::Admits(const MarkingCase& bounds, LinearSolver& solver,
                                   const LinearLimits& limits) const {
  Result<std::optional<std::vector<double>>> marking = MarkingOf(bounds, solver, limits);
  if (!marking) return marking.Error();
  // An empty vector counts as admitted; only a missing one refutes the case.
  return marking->has_value();
}

Result<std::optional<std::vector<double>>> StateEquation::MarkingOf(const MarkingCase& bounds, LinearSolver& solver,
                                                                    const LinearLimits& limits) const {
  using Marking = std::optional<std::vector<double>>;
  LinearProgram program = program_;
  for (const MarkingBound& bound : bounds) {
    LinearRow row;
    for (const LinearTerm& term : bound.Terms) {
      if (term.Variable < 1 || term.Variable > placeCount_) return Marking(std::vector<double>());  // nothing refuted
      row.Terms.push_back({term.Variable - 1, term.Coefficient});
    }
    row.Upper = bound.Most;
    program.Rows.push_back(std::move(row));
  }
  Result<LinearOutcome> outcome = solver.Solve(program, limits);
  if (!outcome) return outcome.Error();
  // The one outcome that refutes the case; an error or any other status must never be read as
  // this.
  if (outcome->Status == LinearStatus::Infeasible) return Marking();
  std::vector<double> marking;
  // With no optimum or too few values the vector stays empty, which still means "not refuted".
  if (outcome->Status == LinearStatus::Optimal && outcome->Values.size() >= size_t(placeCount_)) {
    // Slot 0 stays unused, so that the result is indexed by place number.
    marking.assign(size_t(placeCount_) + 1, 0);
    for (int p = 1; p <= placeCount_; ++p) marking[size_t(p)] = outcome->Values[size_t(p) - 1];
  }
  return Marking(std::move(marking));
}

Result<std::optional<int64_t>> StateEquation::Largest(const std::vector<int>& places, LinearSolver& solver,
                                                      const LinearLimits& limits) const {
  LinearProgram program = program_;
  program.Maximize = true;
  for (const int p : places) {
    if (p < 1 || p > placeCount_) return Failed(ResultCode::WrongUse, "the bound names no place of the net");
    program.Objective.push_back({p - 1, 1});
  }
  Result<LinearOutcome> outcome = solver.Solve(program, limits);
  if (!outcome) return outcome.Error();
  if (outcome->Status == LinearStatus::Unbounded) return std::optional<int64_t>();
  // The initial marking with no firings solves the equation, so this outcome is a solver failure
  // and not a fact about the net.
  if (outcome->Status == LinearStatus::Infeasible)
    return Failed(ResultCode::Limit, "the solver found the initial marking unreachable");
  // A whole-number sum at most the optimum; the margin keeps a rounding error from cutting it.
  return std::optional<int64_t>(int64_t(std::floor(outcome->Objective + 1e-6)));
}

}  // namespace zandorim
