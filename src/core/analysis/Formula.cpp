/*
 * Evaluates a formula tree on one marking by recursion: Holds answers for predicate nodes and
 * hands the two sides of a comparison to Integer, which works out token counts and arithmetic.
 * Neither changes the tree, so one tree serves many markings. HasTemporal searches a subtree for
 * the kinds that a single marking cannot decide.
 */
#include "analysis/Formula.h"

namespace zandorim {

// Children are named by number, so they go in before their parent: two constants take 0 and 1, and
// a comparison added next takes 2 and becomes the root.
uint32_t Formula::Add(FormulaNode node) {
  nodes_.push_back(std::move(node));
  return Root();
}

bool Formula::Holds(uint32_t n, const int16_t* m, const CompiledNet& net) const {
  const FormulaNode& node = nodes_[n];
  const std::vector<uint32_t>& c = node.Children;
  const auto integer = [&](size_t i) { return Integer(c[i], m, net); };
  switch (node.Kind) {
    case FormulaKind::True: return true;
    case FormulaKind::False: return false;
    case FormulaKind::Not: return !Holds(c[0], m, net);
    case FormulaKind::And:
      for (const uint32_t child : c)
        if (!Holds(child, m, net)) return false;
      return true;
    case FormulaKind::Or:
      for (const uint32_t child : c)
        if (Holds(child, m, net)) return true;
      return false;
    case FormulaKind::Xor: return Holds(c[0], m, net) != Holds(c[1], m, net);
    case FormulaKind::Implies: return !Holds(c[0], m, net) || Holds(c[1], m, net);
    case FormulaKind::Equivalent: return Holds(c[0], m, net) == Holds(c[1], m, net);
    case FormulaKind::IntegerLess: return integer(0) < integer(1);
    case FormulaKind::IntegerLessOrEqual: return integer(0) <= integer(1);
    case FormulaKind::IntegerEqual: return integer(0) == integer(1);
    case FormulaKind::IntegerNotEqual: return integer(0) != integer(1);
    case FormulaKind::IntegerGreater: return integer(0) > integer(1);
    case FormulaKind::IntegerGreaterOrEqual: return integer(0) >= integer(1);
    case FormulaKind::Fireable:
      for (const int t : node.Items)
        if (net.IsEnabled(m, t)) return true;
      return false;
    case FormulaKind::Deadlock:
      for (int t = 1; t <= net.TransitionCount(); ++t)
        if (net.IsEnabled(m, t)) return false;
      return true;
    // Temporal kinds end here too and give false, whatever their children hold.
    default: return false;  // an integer node is no predicate; the reader never puts one here
  }
}

int64_t Formula::Integer(uint32_t n, const int16_t* m, const CompiledNet& net) const {
  const FormulaNode& node = nodes_[n];
  int64_t value = 0;
  switch (node.Kind) {
    case FormulaKind::Constant: return node.Value;
    case FormulaKind::TokenCount:
      // Summed in 64 bits: two places of 30000 tokens give 60000, more than an int16_t holds.
      for (const int k : node.Items) value += m[k];
      return value;
    case FormulaKind::Sum:
      for (const uint32_t child : node.Children) value += Integer(child, m, net);
      return value;
    case FormulaKind::Difference:
      value = Integer(node.Children[0], m, net);
      // Children 5, 2 and 4 give -1: the result is not cut off at zero.
      for (size_t i = 1; i < node.Children.size(); ++i) value -= Integer(node.Children[i], m, net);
      return value;
    default: return 0;
  }
}

// Rests on the order of FormulaKind: a kind declared after ExistsPath counts as temporal.
bool IsTemporal(FormulaKind kind) { return kind >= FormulaKind::ExistsPath; }

bool Formula::HasTemporal(uint32_t n) const {
  if (IsTemporal(nodes_[n].Kind)) return true;
  for (const uint32_t child : nodes_[n].Children)
    if (HasTemporal(child)) return true;
  return false;
}

}  // namespace zandorim
