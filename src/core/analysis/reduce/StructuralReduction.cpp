#include "analysis/reduce/StructuralReduction.h"

#include "analysis/reduce/DeadTransitionRule.h"
#include "analysis/reduce/EquationDeadTransitionRule.h"
#include "analysis/reduce/IdenticalPlaceRule.h"
#include "analysis/reduce/ImplicitPlaceRule.h"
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

// Adds what a rule removed to its line; whether it removed anything.
bool Count(std::vector<RuleFigures>& rules, size_t r, const RuleFigures& figures) {
  if (rules.size() <= r) rules.resize(r + 1);
  rules[r].Rule = figures.Rule;
  rules[r].Places += figures.Places;
  rules[r].Transitions += figures.Transitions;
  return figures.Places != 0 || figures.Transitions != 0;
}

}  // namespace

ReductionOutcome ReduceNet(const NetStructure& net, const std::vector<Property>& properties,
                           const ReductionSettings& settings) {
  ReductionOutcome outcome;
  outcome.PlacesBefore = outcome.PlacesAfter = net.PlaceCount;
  outcome.TransitionsBefore = outcome.TransitionsAfter = net.TransitionCount;
  if (!NamesOnlyElementsOf(properties, net.PlaceCount, net.TransitionCount)) return outcome;
  std::optional<ReductionNet> working = ReductionNet::From(net);
  if (!working) return outcome;
  ObserveProperties(properties, *working);
  for (int round = 0; round < MostRounds; ++round) {
    bool removed = false;
    for (size_t r = 0; r < std::size(Rules); ++r) removed |= Count(outcome.Rules, r, Rules[r](*working));
    // The programs only once the cheap rules find nothing more (and so again after each
    // removal of theirs, which may let the cheap rules go on).
    // The transitions, one program each, take at most a third of the time left, so that the
    // places (which remove more) have their turn on a large net.
    const ReductionPrograms programs{settings.Solver, settings.Until};
    const ReductionPrograms transitionPrograms{settings.Solver, settings.Until.Share(1.0 / 3)};
    const size_t first = std::size(Rules);
    if (!removed) removed = Count(outcome.Rules, first, RemoveTransitionsTheEquationKills(*working, transitionPrograms));
    if (!removed) removed = Count(outcome.Rules, first + 1, RemoveImplicitPlaces(*working, programs));
    if (!removed) break;
  }
  Count(outcome.Rules, std::size(Rules), {"dead transitions (state equation)"});
  Count(outcome.Rules, std::size(Rules) + 1, {"implicit places"});
  const bool changed = working->LivePlaces() != net.PlaceCount || working->LiveTransitions() != net.TransitionCount;
  if (!changed) return outcome;
  outcome.Reduced = BuildReducedNet(*working);
  if (!outcome.Reduced) return outcome;
  outcome.PlacesAfter = outcome.Reduced->Net->PlaceCount;
  outcome.TransitionsAfter = outcome.Reduced->Net->TransitionCount;
  return outcome;
}

}  // namespace zandorim
