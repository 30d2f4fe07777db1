/*
 * Marks the places and transitions that the properties mention, so that the reduction rules leave
 * them in place, and afterwards rewrites the properties in the numbering of the reduced net. The
 * marks have to be set before the rules run, since the rules consult them. Formulas are walked as
 * a flat list of nodes from 0 to the root, with empty ones skipped before the root is asked for.
 */
#include "analysis/reduce/ObservedElements.h"

#include <algorithm>

namespace zandorim {

namespace {

void ObserveTransition(ReductionNet& net, int t) {
  if (t < 1 || t > net.TransitionsRead) return;
  net.Transitions[size_t(t)].Observed = true;
  // Whether a transition can fire depends on the tokens in its input places, so those places are
  // observed along with it.
  for (const ReductionArc& a : net.Transitions[size_t(t)].Pre) net.PlaceObserved[size_t(a.Place)] = 1;
}

void ObservePlace(ReductionNet& net, int p) {
  if (p >= 1 && p <= net.PlaceCount()) net.PlaceObserved[size_t(p)] = 1;
}

void ObserveEverything(ReductionNet& net) {
  for (int p = 1; p <= net.PlaceCount(); ++p) ObservePlace(net, p);
  for (int t = 1; t <= net.TransitionsRead; ++t) ObserveTransition(net, t);
}

// False when the formula asks for dead markings.
bool ObserveFormula(const Formula& formula, ReductionNet& net) {
  if (formula.Empty()) return true;
  for (uint32_t n = 0; n <= formula.Root(); ++n) {
    const FormulaNode& node = formula.Node(n);
    // Whether a marking is dead depends on all transitions, not on a list of items, so the caller
    // is told to observe everything.
    if (node.Kind == FormulaKind::Deadlock) return false;
    if (node.Kind == FormulaKind::TokenCount)
      for (const int p : node.Items) ObservePlace(net, p);
    if (node.Kind == FormulaKind::Fireable)
      for (const int t : node.Items) ObserveTransition(net, t);
  }
  return true;
}

}  // namespace

void ObserveProperties(const std::vector<Property>& properties, ReductionNet& net) {
  for (const Property& property : properties) {
    for (const int p : property.BoundPlaces) ObservePlace(net, p);
    // One such formula settles it for the whole list: with everything marked, the remaining
    // properties have nothing to add.
    if (!ObserveFormula(property.Predicate, net)) return ObserveEverything(net);
  }
}

bool NamesOnlyElementsOf(const std::vector<Property>& properties, int places, int transitions) {
  const auto within = [](const std::vector<int>& items, int most) {
    // Numbering starts at 1, so 0 is refused as well as numbers beyond the last element.
    return std::all_of(items.begin(), items.end(), [most](int item) { return item >= 1 && item <= most; });
  };
  for (const Property& property : properties) {
    if (!within(property.BoundPlaces, places)) return false;
    for (uint32_t n = 0; !property.Predicate.Empty() && n <= property.Predicate.Root(); ++n) {
      const FormulaNode& node = property.Predicate.Node(n);
      if (node.Kind == FormulaKind::TokenCount && !within(node.Items, places)) return false;
      if (node.Kind == FormulaKind::Fireable && !within(node.Items, transitions)) return false;
    }
  }
  return true;
}

// Expects a property whose numbers fit the net before reduction, the condition NamesOnlyElementsOf
// tests, because they index the renumbering tables directly.
Property RenumberedProperty(const Property& property, const ReducedNet& reduced) {
  Property renumbered = property;
  for (int& p : renumbered.BoundPlaces) p = reduced.NewPlace[size_t(p)];
  Formula formula;
  for (uint32_t n = 0; !property.Predicate.Empty() && n <= property.Predicate.Root(); ++n) {
    FormulaNode node = property.Predicate.Node(n);
    const bool places = node.Kind == FormulaKind::TokenCount, transitions = node.Kind == FormulaKind::Fireable;
    std::vector<int> items;
    for (const int item : node.Items) {
      const int now = places ? reduced.NewPlace[size_t(item)] : transitions ? reduced.NewTransition[size_t(item)] : item;
      // A new number of 0 means the element has no counterpart in the reduced net. If transition 3
      // maps to 0 and 5 to 2, a fireability node over both keeps just 2.
      if (now != 0) items.push_back(now);
    }
    node.Items = std::move(items);
    // With all its transitions gone, none of them can be enabled, so the node becomes plain false.
    if (transitions && node.Items.empty()) node.Kind = FormulaKind::False;
    formula.Add(std::move(node));
  }
  renumbered.Predicate = std::move(formula);
  return renumbered;
}

}  // namespace zandorim
