#pragma once
// UserFormula: a formula a person wrote (FormulaText), told CTL or LTL and checked with the
// firing sequence that shows its verdict.
//
// Which logic: a formula whose every temporal operator stands directly under a path quantifier
// (AG p, E [p U q], AG EF p, or no temporal operator at all) is CTL. A formula without any
// quantifier is a path formula and means it holds on every path, A f (G F p is A G F p): LTL,
// as is one quantifier over such a path formula (A G F p, E F G p, their negations). A formula
// that is both (AG p) is checked as CTL; one that is neither (E G p & F q, A (F p & EF q)) is
// refused.
//
// The firing sequence: for LTL the lasso found by the product's emptiness check, a prefix and
// a cycle repeated for ever (a cycle of no transition, 0, is a deadlock that repeats itself).
// For CTL of the forms EF p, E [q U p], EX p, AG p and AX p (p and q without temporal
// operators, under any negations), the shortest sequence to a marking where p holds (EF, EU
// through markings with q, EX in one step) or fails (AG, AX in one step). Either shows the
// verdict: a witness where the formula holds, a counterexample where it fails.

#include <optional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/temporal/StateGraph.h"
#include "base/Result.h"

namespace zandorim {

enum class TemporalLogic : uint8_t { Ctl, Ltl };

struct UserFormula {
  Formula Tree;  // a path formula without quantifiers gets its A here
  TemporalLogic Logic = TemporalLogic::Ctl;
};

// The formula with its logic, or a failure (NotSupported) for one that is neither.
Result<UserFormula> ClassifyFormula(Formula parsed);

struct FormulaPath {
  std::vector<int> Prefix;  // the transitions fired from the initial marking
  std::vector<int> Cycle;   // LTL: fired for ever after the prefix ({0}: the deadlock); empty for CTL
};

struct FormulaAnswer {
  bool Holds = false;
  std::optional<FormulaPath> Path;  // a witness when it holds, a counterexample when it fails
};

// The verdict at the initial marking; the graph's limits pass through as failures (Limit for
// the memory limit), as do the checkers' refusals.
Result<FormulaAnswer> CheckUserFormula(StateGraph& graph, const UserFormula& formula);

}  // namespace zandorim
