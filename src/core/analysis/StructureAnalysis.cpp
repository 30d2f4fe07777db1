/*
 * Gathers the structural results in one object, in the order they depend on each other: the matrix
 * comes first, the P-semiflows feed both the constants and the bounds, and the siphons feed the
 * trap checks. AddBehaviour runs on the finished result and fills in the behavioural classes.
 */
#include "analysis/StructureAnalysis.h"

#include "net/NetStructure.h"

namespace zandorim {

StructureAnalysis AnalyseStructure(const NetStructure& net, bool nestedUnits, const StructureLimits& limits) {
  StructureAnalysis a(net);
  a.Classes = ClassifyStructure(a.Matrix, nestedUnits);
  a.PlaceFlows = PlaceSemiflows(a.Matrix, limits.SemiflowRows);
  a.TransitionFlows = TransitionSemiflows(a.Matrix, limits.SemiflowRows);
  for (const Semiflow& flow : a.PlaceFlows.Flows) a.Constants.push_back(SemiflowSum(flow, a.Matrix.Initial()));
  a.Bounds = StructurallyBoundedPlaces(a.Matrix, a.PlaceFlows, limits.SemiflowRows);
  a.Siphons = MinimalSiphons(a.Matrix, limits.Siphons);
  a.Traps = MinimalTraps(a.Matrix, limits.Siphons);
  bool all = true;
  for (const PlaceSet& siphon : a.Siphons.Sets) {
    const bool holds = ContainsMarkedTrap(a.Matrix, siphon);
    a.SiphonHoldsMarkedTrap.push_back(holds);
    all = all && holds;
  }
  // One failing siphon settles the condition as false even when the list was cut short; a full
  // pass settles it as true only if the list is complete.
  if (!all || !a.Siphons.LimitReached) a.MarkedTrapCondition = all;
  return a;
}

void AddBehaviour(StructureAnalysis& a, const NetStructure& net, const GlobalPropertiesOptions& options) {
  const GlobalProperties properties = AnalyseGlobalProperties(net, options);
  ClassifyBehaviour(properties, a.Classes);
  a.BehaviourProblem = properties.Problem();
}

std::optional<bool> StructureAnalysis::StructurallyBounded() const {
  if (Bounds.AllBounded()) return true;
  // An unmarked place proves nothing after an elimination that stopped early.
  if (Bounds.End != EliminationEnd::Complete) return std::nullopt;
  return false;
}

}  // namespace zandorim
