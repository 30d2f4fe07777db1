/*
 * Tries each live, unobserved place in turn and removes it when it is proven never to be the one
 * that blocks a transition. ProvenImplicit settles the easy cases from the arcs alone and
 * otherwise asks the solver whether suitable weights exist. Each program is built from the net as
 * the earlier removals left it.
 */
#include "analysis/reduce/ImplicitPlaceRule.h"

#include <algorithm>

namespace zandorim {

namespace {

// The program of the header's comment; variable k - 1 weighs the place k (p's own is 0).
LinearProgram ImplicitProgram(const ReductionNet& net, int p) {
  LinearProgram program;
  // Removed places keep their variables, so that place k stays variable k - 1 without a second
  // numbering.
  program.Variables = net.PlaceCount();
  program.Rows.push_back({{{p - 1, 1}}, std::nullopt, 0});
  for (int t = 1; t <= net.TransitionSlots(); ++t) {
    const ReductionTransition& rule = net.Transitions[size_t(t)];
    if (rule.Removed) continue;
    LinearRow change;
    for (const ReductionArc& a : rule.Pre)
      if (a.Place != p && a.Weight != net.PostWeight(t, a.Place)) change.Terms.push_back({a.Place - 1, net.PostWeight(t, a.Place) - a.Weight});
    for (const ReductionArc& a : rule.Post)
      if (a.Place != p && net.PreWeight(t, a.Place) == 0) change.Terms.push_back({a.Place - 1, a.Weight});
    change.Upper = net.PostWeight(t, p) - net.PreWeight(t, p);
    // A row without terms reads 0 <= Upper and matters only when Upper is negative. If t takes 1
    // from p and otherwise only takes 1 from q and puts it back, the row is 0 <= -1: no weights
    // can satisfy it, and p is kept.
    if (!change.Terms.empty() || *change.Upper < 0) program.Rows.push_back(std::move(change));
    const int64_t taken = net.PreWeight(t, p);
    if (taken == 0) continue;
    LinearRow enabling;
    for (int q = 1; q <= net.PlaceCount(); ++q) {
      if (q == p || net.PlaceRemoved[size_t(q)]) continue;
      // With p and q both empty at the start and t taking 1 from each, the coefficient of q is 1
      // and the lower bound is 1, so q needs a weight of at least 1.
      const int64_t coefficient = net.PreWeight(t, q) - net.Initial[size_t(q)];
      if (coefficient != 0) enabling.Terms.push_back({q - 1, coefficient});
    }
    enabling.Lower = taken - net.Initial[size_t(p)];
    program.Rows.push_back(std::move(enabling));
  }
  return program;
}

bool ProvenImplicit(const ReductionNet& net, int p, const ReductionPrograms& programs) {
  const std::vector<int> consumers = net.Consumers(p);
  if (consumers.empty()) return true;
  // The only input of a transition stays: without it the transition would have none, which
  // the firing rule of the system never fires.
  for (const int t : consumers)
    if (net.Transitions[size_t(t)].Pre.size() == 1) return false;
  if (!programs.Usable()) return false;
  const Result<LinearOutcome> outcome = programs.Solver->Solve(ImplicitProgram(net, p), programs.Limits());
  // A solve that fails counts as no proof, just as an infeasible program does.
  return outcome && outcome->Status != LinearStatus::Infeasible;
}

}  // namespace

RuleFigures RemoveImplicitPlaces(ReductionNet& net, const ReductionPrograms& programs) {
  RuleFigures figures{"implicit places"};
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    if (net.PlaceRemoved[size_t(p)] || net.PlaceObserved[size_t(p)]) continue;
    if (!ProvenImplicit(net, p, programs)) continue;
    net.RemovePlace(p);
    ++figures.Places;
  }
  return figures;
}

}  // namespace zandorim
