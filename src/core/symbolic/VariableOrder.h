#pragma once
// VariableOrder: which places each level of the diagrams stands for, and in what order.
//
// The heuristic: a variable per unit where the net declares units (its places are one
// variable, whose values are the unit's local states), else a variable per place; then the
// variables are ordered by FORCE: each transition pulls the variables it touches toward
// their centre of gravity, each variable moves to the mean centre of its transitions, and
// the order sorted by these positions is kept when it shortens the sum of the transitions'
// spans (top level minus bottom level). Settled, the order then has neighbouring variables
// swapped while a swap shortens that sum: FORCE places each variable near the centre of its
// transitions, not in the best place against its neighbours. Neither order is better on every
// net (on HealthRecord-PT-17 the settled one turns a build past 30 s into one of 13 s, on
// BusinessProcesses-PT-19 it does the opposite), so the state space tries both. Short spans keep the saturation local: a transition
// reaches only the levels between its top and bottom, and the fixpoint of the lower levels
// is found once for every upper node. Which end is the top matters too, and no measure of
// the structure tells it beforehand: the state space tries the order both ways up, with a
// budget of nodes that grows (SymbolicStateSpace.h).

#include <vector>

#include "symbolic/SymbolicNet.h"

namespace zandorim {

struct VariableOrder {
  // Levels[k - 1]: the places of the variable at level k (level 1 is the bottom).
  std::vector<std::vector<int>> Levels;
  // Sum over transitions of their top level minus their bottom level.
  long long Span = 0;
};

VariableOrder ChooseVariableOrder(const SymbolicNet& net, bool settled = false);
// The same order upside down: the top level becomes the bottom one.
VariableOrder Flipped(VariableOrder order);
// The sum of spans of an order, as ChooseVariableOrder measures it.
long long SpanOf(const SymbolicNet& net, const std::vector<std::vector<int>>& levels);

}  // namespace zandorim
