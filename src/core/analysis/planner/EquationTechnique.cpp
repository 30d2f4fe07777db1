/*
 * Runs over the properties twice, first with relaxed programs and then with integer ones, and
 * writes what it proves into answers, which runs parallel to properties. The first pass leaves its
 * progress for the second: the cases still standing in cases_, and the best bound in the answer's
 * Ceiling. A formula is decided when its last case is refuted, a place bound when the Ceiling
 * comes down to the initial sum. Solver errors leave a property open.
 */
#include "analysis/planner/EquationTechnique.h"

#include <algorithm>

#include "structure/NetMatrix.h"
#include "analysis/equation/StateEquation.h"

namespace zandorim {

namespace {

bool OfReachability(const Property& p) {
  return p.Kind == PropertyKind::ExistsFinally || p.Kind == PropertyKind::AllGlobally ||
         p.Kind == PropertyKind::PlaceBound;
}

// Lives for one call and holds references to the caller's objects. matrix_ is declared before
// equation_ because members are initialized in that order and equation_ is built from matrix_.
class EquationRun {
 public:
  EquationRun(const NetStructure& net, const std::vector<Property>& properties, LinearSolver& solver,
              const Deadline& deadline, const EquationSettings& settings, std::vector<PlannedAnswer>& answers)
      : properties_(properties),
        solver_(solver),
        deadline_(deadline),
        settings_(settings),
        answers_(answers),
        matrix_(net),
        equation_(matrix_),
        cases_(properties.size()),
        casesMade_(properties.size(), false) {}

  void Run() {
    if (!equation_.Usable()) return;
    // The kind of program is the outer loop, so every property gets its quick program before a
    // slow one spends the deadline.
    for (const bool integer : {false, true})
      for (size_t i = 0; i < properties_.size() && !deadline_.Passed(); ++i) {
        if (answers_[i].Decided || !properties_[i].Unsupported.empty() || !OfReachability(properties_[i])) continue;
        if (properties_[i].Kind == PropertyKind::PlaceBound)
          DecideBound(i, integer);
        else
          DecideFormula(i, integer);
      }
  }

 private:
  LinearLimits Limits(bool integer) const {
    const double most = integer ? settings_.MostIntegerSeconds : settings_.MostProgramSeconds;
    return {std::min(most, deadline_.SecondsLeft()), integer};
  }

  void DecideFormula(size_t i, bool integer);
  void DecideBound(size_t i, bool integer);
  int64_t InitialSum(const std::vector<int>& places) const;

  const std::vector<Property>& properties_;
  LinearSolver& solver_;
  const Deadline& deadline_;
  const EquationSettings& settings_;
  std::vector<PlannedAnswer>& answers_;
  NetMatrix matrix_;
  StateEquation equation_;
  std::vector<std::vector<MarkingCase>> cases_;  // per property: the cases not refuted yet
  std::vector<bool> casesMade_;
};

// EF p: the cases of p; AG p: the cases of not p. Each refuted case is dropped; when none is
// left, no marking the formula looks for is reachable.
void EquationRun::DecideFormula(size_t i, bool integer) {
  const Property& p = properties_[i];
  // Built once: the integer pass must go on with the cases that the relaxed pass left, not with
  // the full set.
  if (!casesMade_[i]) {
    // holds is true for EF, which looks for p, and false for AG, which looks for a marking that
    // breaks p.
    cases_[i] = CasesOf(p.Predicate, p.Predicate.Root(), p.Kind == PropertyKind::ExistsFinally, matrix_,
                        settings_.MostCases);
    casesMade_[i] = true;
  }
  std::vector<MarkingCase> admitted;
  for (MarkingCase& c : cases_[i]) {
    // The initial marking meets a case without bounds: nothing to ask a solver.
    if (!admitted.empty() || c.empty() || deadline_.Passed()) {
      // One admitted case already rules out a verdict in this pass, so the rest are kept unasked
      // for the next one. A case without bounds is kept in both passes, and its property stays
      // open here.
      admitted.push_back(std::move(c));
      continue;
    }
    const Result<bool> admits = equation_.Admits(c, solver_, Limits(integer));
    // A solver error keeps the case just as an admission does, since only a clear refutation may
    // drop it.
    if (!admits || *admits) admitted.push_back(std::move(c));
  }
  cases_[i] = std::move(admitted);
  // A predicate for which CasesOf gave no case at all also gets its verdict here, without any
  // program solved.
  if (!cases_[i].empty()) return;
  answers_[i] = {true, p.Kind == PropertyKind::ExistsFinally ? "FALSE" : "TRUE", LpTechnique, -1};
}

int64_t EquationRun::InitialSum(const std::vector<int>& places) const {
  int64_t sum = 0;
  for (const int k : places)
    if (k >= 1 && k <= matrix_.PlaceCount()) sum += matrix_.Initial()[size_t(k)];
  return sum;
}

void EquationRun::DecideBound(size_t i, bool integer) {
  const Property& p = properties_[i];
  PlannedAnswer& a = answers_[i];
  const int64_t initial = InitialSum(p.BoundPlaces);
  if (integer && a.Ceiling < 0) return;  // unbounded or unknown: whole counts will not bound it
  const Result<std::optional<int64_t>> largest = equation_.Largest(p.BoundPlaces, solver_, Limits(integer));
  // A maximum below the initial sum, which is reached, could only be the solver's rounding.
  if (!largest || !*largest || **largest < initial) return;
  // The tighter bound is kept: a relaxed 7 followed by an integer 5 leaves 5. If the initial sum
  // is 5 as well, the bound is both reached and never passed, so it is the answer.
  a.Ceiling = a.Ceiling < 0 ? **largest : std::min(a.Ceiling, **largest);
  if (a.Ceiling == initial) a = {true, std::to_string(initial), LpTechnique, -1};
}

}  // namespace

void DecideByStateEquation(const NetStructure& net, const std::vector<Property>& properties, LinearSolver& solver,
                           const Deadline& deadline, const EquationSettings& settings,
                           std::vector<PlannedAnswer>& answers) {
  EquationRun(net, properties, solver, deadline, settings, answers).Run();
}

}  // namespace zandorim
