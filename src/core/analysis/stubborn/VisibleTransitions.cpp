/*
 * Finds the transitions that can change a formula's atoms by walking down from a node and, for
 * each place an atom depends on, flagging the transitions that raise or lower it in one shared
 * array. HasNext is a separate walk over the same tree.
 */
#include "analysis/stubborn/VisibleTransitions.h"

namespace zandorim {

namespace {

void MarkChangers(int place, const TransitionRelations& relations, std::vector<uint8_t>& visible) {
  // A transition that takes and returns the same number of tokens is in neither list, so this
  // place does not make it visible.
  for (const int32_t t : relations.Raising(place)) visible[size_t(t)] = 1;
  for (const int32_t t : relations.Lowering(place)) visible[size_t(t)] = 1;
}

bool MarkVisible(const Formula& f, uint32_t n, const TransitionRelations& relations, std::vector<uint8_t>& visible) {
  const FormulaNode& node = f.Node(n);
  // The false passes up through the recursion and the partly filled array is dropped.
  if (node.Kind == FormulaKind::Deadlock) return false;
  if (node.Kind == FormulaKind::TokenCount)
    for (const int k : node.Items) MarkChangers(k, relations, visible);
  // Places the transition only puts tokens into are passed over.
  if (node.Kind == FormulaKind::Fireable)
    for (const int t : node.Items)
      for (const PlaceChange& c : relations.Net().Touched(t))
        if (c.Consume > 0) MarkChangers(c.Place, relations, visible);
  for (const uint32_t child : node.Children)
    if (!MarkVisible(f, child, relations, visible)) return false;
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> VisibleTransitions(const Formula& formula, uint32_t node,
                                                       const TransitionRelations& relations) {
  std::vector<uint8_t> visible(size_t(relations.Net().TransitionCount()) + 1, 0);
  if (!MarkVisible(formula, node, relations, visible)) return std::nullopt;
  return visible;
}

bool HasNext(const Formula& formula, uint32_t node) {
  if (formula.Node(node).Kind == FormulaKind::Next) return true;
  for (const uint32_t child : formula.Node(node).Children)
    if (HasNext(formula, child)) return true;
  return false;
}

}  // namespace zandorim
