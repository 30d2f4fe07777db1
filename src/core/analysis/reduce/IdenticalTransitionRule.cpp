/*
 * Sends the live transitions through a map keyed by their input and output arcs and marks the
 * unobserved duplicates as removed. The map holds the slot that currently stands for each key.
 * Slots are only marked, not erased, so their numbers remain valid.
 */
#include "analysis/reduce/IdenticalTransitionRule.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zandorim {

RuleFigures RemoveIdenticalTransitions(ReductionNet& net) {
  RuleFigures figures{"identical transitions"};
  using Arcs = std::pair<std::vector<ReductionArc>, std::vector<ReductionArc>>;
  const auto before = [](const ReductionArc& a, const ReductionArc& b) {
    return a.Place != b.Place ? a.Place < b.Place : a.Weight < b.Weight;
  };
  // Inputs decide the order, and outputs count only when the inputs are equal, so two transitions
  // share a key only if both lists match arc for arc.
  const auto less = [&](const Arcs& a, const Arcs& b) {
    if (a.first != b.first) return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), before);
    return std::lexicographical_compare(a.second.begin(), a.second.end(), b.second.begin(), b.second.end(), before);
  };
  std::map<Arcs, int, decltype(less)> kept(less);
  for (int t = 1; t <= net.TransitionSlots(); ++t) {
    ReductionTransition& rule = net.Transitions[size_t(t)];
    if (rule.Removed) continue;
    const auto [at, fresh] = kept.emplace(Arcs{rule.Pre, rule.Post}, t);
    if (fresh) continue;
    ReductionTransition& twin = net.Transitions[size_t(at->second)];
    if (rule.Observed && twin.Observed) continue;
    // The unobserved one goes; an observed one stands for the pair from now on.
    (rule.Observed ? twin : rule).Removed = true;
    // If 2, 5 and 7 are twins and only 5 is observed, 2 goes when 5 is reached, and 7 is then
    // dropped against 5.
    if (rule.Observed) at->second = t;
    ++figures.Transitions;
  }
  return figures;
}

}  // namespace zandorim
