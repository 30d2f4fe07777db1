#include "analysis/reduce/StructuralReduction.h"

#include "analysis/reduce/DeadTransitionRule.h"
#include "analysis/reduce/IdenticalPlaceRule.h"
#include "analysis/reduce/IdenticalTransitionRule.h"
#include "analysis/reduce/ObservedElements.h"
#include "analysis/reduce/PostAgglomerationRule.h"
#include "analysis/reduce/PreAgglomerationRule.h"

namespace zandorim {

namespace {

using Rule = RuleFigures (*)(ReductionNet&);
constexpr Rule Rules[] = {RemoveDeadTransitions, RemoveIdenticalTransitions, RemoveIdenticalPlaces, AgglomerateAfter,
                          AgglomerateBefore};
// Each round removes something or ends the loop; this only bounds a pathological net.
constexpr int MostRounds = 200;

}  // namespace

ReductionOutcome ReduceNet(const NetStructure& net, const std::vector<Property>& properties) {
  ReductionOutcome outcome;
  outcome.PlacesBefore = outcome.PlacesAfter = net.PlaceCount;
  outcome.TransitionsBefore = outcome.TransitionsAfter = net.TransitionCount;
  std::optional<ReductionNet> working = ReductionNet::From(net);
  if (!working) return outcome;
  ObserveProperties(properties, *working);
  for (int round = 0; round < MostRounds; ++round) {
    bool removed = false;
    for (size_t r = 0; r < std::size(Rules); ++r) {
      const RuleFigures figures = Rules[r](*working);
      if (outcome.Rules.size() <= r) outcome.Rules.push_back({figures.Rule});
      outcome.Rules[r].Places += figures.Places;
      outcome.Rules[r].Transitions += figures.Transitions;
      removed |= figures.Places != 0 || figures.Transitions != 0;
    }
    if (!removed) break;
  }
  const bool changed = working->LivePlaces() != net.PlaceCount || working->LiveTransitions() != net.TransitionCount;
  if (!changed) return outcome;
  outcome.Reduced = BuildReducedNet(*working);
  if (!outcome.Reduced) return outcome;
  outcome.PlacesAfter = outcome.Reduced->Net->PlaceCount;
  outcome.TransitionsAfter = outcome.Reduced->Net->TransitionCount;
  return outcome;
}

}  // namespace zandorim
