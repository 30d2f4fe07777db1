/*
 * Asks the state equation, for one transition after another, whether any solution marks its inputs
 * enough to enable it, and removes those for which the answer is no. The matrix is built once from
 * the net as it stands at the start, and slotOf leads from its numbering back to the net's slots.
 */
#include "analysis/reduce/EquationDeadTransitionRule.h"

#include "analysis/equation/StateEquation.h"
#include "structure/NetMatrix.h"

namespace zandorim {

RuleFigures RemoveTransitionsTheEquationKills(ReductionNet& net, const ReductionPrograms& programs) {
  RuleFigures figures{"dead transitions (state equation)"};
  if (!programs.Usable()) return figures;
  const std::optional<ReducedNet> built = BuildReducedNet(net);
  if (!built) return figures;
  std::vector<int> slotOf{0};  // the built net's transitions are the live slots, in order
  for (int t = 1; t <= net.TransitionSlots(); ++t)
    if (!net.Transitions[size_t(t)].Removed) slotOf.push_back(t);
  const NetMatrix matrix(*built->Net);
  const StateEquation equation(matrix);
  if (!equation.Usable()) return figures;
  for (int t = 1; t < int(slotOf.size()) && programs.Usable(); ++t) {
    MarkingCase enabled;
    // Asks for m(p) >= w in the form -m(p) <= -w: an arc of weight 2 gives the bound -2.
    for (const WeightedArc& arc : matrix.Inputs(t)) enabled.push_back({{{arc.Node, -1}}, -int64_t(arc.Weight)});
    const Result<bool> admits = equation.Admits(enabled, *programs.Solver, programs.Limits());
    // A program that fails proves nothing, so its transition stays.
    if (!admits || *admits) continue;
    net.Transitions[size_t(slotOf[size_t(t)])].Removed = true;
    ++figures.Transitions;
  }
  return figures;
}

}  // namespace zandorim
