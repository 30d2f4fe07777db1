/*
 * Rewrites a path formula so that negation stands only at the atoms, with And, Or, Next, Until and
 * Release above them. Build walks the source tree with a flag saying whether the negation of the
 * node is wanted, and hands the connectives to BuildConnective. Nodes are made through Make, which
 * first simplifies and then looks for an equal node, so equal subformulas share one index.
 * Simplified counts on that sharing when it compares indices, and calls Make again for the nodes
 * it rewrites.
 */
#include "analysis/temporal/LtlFormula.h"

#include <algorithm>

namespace zandorim {

std::optional<LtlFormula> LtlFormula::Of(const Formula& f, uint32_t path, bool negated) {
  LtlFormula ltl;
  const std::optional<uint32_t> root = ltl.Build(f, path, negated);
  if (!root) return std::nullopt;
  ltl.root_ = *root;
  return ltl;
}

// An atom's number is its position in atoms_, which is also its bit in the mask NetSystem computes
// for a marking. An atom and its negation share the number; the search matters because an
// equivalence builds each side in both forms.
uint32_t LtlFormula::Atom(uint32_t formulaNode, bool negated) {
  auto found = std::find(atoms_.begin(), atoms_.end(), formulaNode);
  const auto atom = uint32_t(found - atoms_.begin());
  if (found == atoms_.end()) atoms_.push_back(formulaNode);
  return Make(negated ? LtlOp::NotAtom : LtlOp::Atom, atom);
}

std::optional<uint32_t> LtlFormula::Build(const Formula& f, uint32_t n, bool negated) {
  const FormulaNode& node = f.Node(n);
  if (node.Kind == FormulaKind::True || node.Kind == FormulaKind::False)
    return Make((node.Kind == FormulaKind::True) != negated ? LtlOp::True : LtlOp::False);
  // A subtree without temporal operators becomes one atom as a whole, connectives included: "p1 >=
  // 1 & p2 = 0" is a single bit, decided on the marking.
  if (!f.HasTemporal(n)) return Atom(n, negated);
  const auto child = [&](size_t i, bool neg) { return Build(f, node.Children[i], neg); };
  switch (node.Kind) {
    case FormulaKind::Not: return child(0, !negated);
    case FormulaKind::Next: {
      const std::optional<uint32_t> a = child(0, negated);  // not X a is X not a on infinite paths
      if (!a) return std::nullopt;
      return Make(LtlOp::Next, *a);
    }
    case FormulaKind::Finally:
    case FormulaKind::Globally: {
      const std::optional<uint32_t> a = child(0, negated);
      if (!a) return std::nullopt;
      // F a is true U a and G a is false R a. Negation swaps them: for not F a, eventually is
      // false and the result is false R not a.
      const bool eventually = (node.Kind == FormulaKind::Finally) != negated;
      return eventually ? Make(LtlOp::Until, Make(LtlOp::True), *a) : Make(LtlOp::Release, Make(LtlOp::False), *a);
    }
    case FormulaKind::Until: {
      const std::optional<uint32_t> a = child(0, negated), b = child(1, negated);
      if (!a || !b) return std::nullopt;
      return Make(negated ? LtlOp::Release : LtlOp::Until, *a, *b);  // not (a U b) is not a R not b
    }
    default: return BuildConnective(f, node, negated);
  }
}

std::optional<uint32_t> LtlFormula::BuildConnective(const Formula& f, const FormulaNode& node, bool negated) {
  const auto child = [&](size_t i, bool neg) { return Build(f, node.Children[i], neg); };
  switch (node.Kind) {
    case FormulaKind::And:
    case FormulaKind::Or: {
      // By De Morgan a negated And becomes an Or of the negated children, and the reverse.
      const LtlOp op = (node.Kind == FormulaKind::And) != negated ? LtlOp::And : LtlOp::Or;
      // The fold starts from the neutral constant, which Simplified drops at the first child: true
      // and c is c.
      uint32_t all = Make(op == LtlOp::And ? LtlOp::True : LtlOp::False);
      for (size_t i = 0; i < node.Children.size(); ++i) {
        const std::optional<uint32_t> c = child(i, negated);
        if (!c) return std::nullopt;
        all = Make(op, all, *c);
      }
      return all;
    }
    case FormulaKind::Implies: {  // a -> b is not a or b
      // The negation of a -> b is a and not b, so the left child takes the opposite flag and the
      // right child the flag itself.
      const std::optional<uint32_t> a = child(0, !negated), b = child(1, negated);
      if (!a || !b) return std::nullopt;
      return Make(negated ? LtlOp::And : LtlOp::Or, *a, *b);
    }
    case FormulaKind::Equivalent:
    case FormulaKind::Xor: {  // a <-> b is (a and b) or (not a and not b); xor is its negation
      const bool same = (node.Kind == FormulaKind::Equivalent) != negated;
      // For xor same is false, so b holds the negated right side and nb the plain one, giving (a
      // and not b) or (not a and b).
      const std::optional<uint32_t> a = child(0, false), na = child(0, true), b = child(1, !same),
                                    nb = child(1, same);
      if (!a || !na || !b || !nb) return std::nullopt;
      return Make(LtlOp::Or, Make(LtlOp::And, *a, *b), Make(LtlOp::And, *na, *nb));
    }
    default: return std::nullopt;  // a path quantifier: no LTL formula
  }
}

uint32_t LtlFormula::Make(LtlOp op, uint32_t a, uint32_t b) {
  if ((op == LtlOp::And || op == LtlOp::Or) && a > b) std::swap(a, b);  // one form for a and b, b and a
  const uint32_t simple = Simplified(op, a, b);
  if (simple != UINT32_MAX) return simple;
  const auto key = std::make_tuple(op, a, b);
  // Equal operator and operands give the existing node, so the same index means the same formula.
  if (const auto found = made_.find(key); found != made_.end()) return found->second;
  nodes_.push_back({op, a, b});
  made_.emplace(key, uint32_t(nodes_.size() - 1));
  return uint32_t(nodes_.size() - 1);
}

// The node the rewriting gives, or UINT32_MAX when the node stays as it is.
uint32_t LtlFormula::Simplified(LtlOp op, uint32_t a, uint32_t b) {
  const auto is = [&](uint32_t n, LtlOp o) { return n < nodes_.size() && nodes_[n].Op == o; };
  // For an atom a is a position in atoms_, not a node, so atoms must leave before the rules below
  // look it up in nodes_.
  const bool constant = op == LtlOp::True || op == LtlOp::False || op == LtlOp::Atom || op == LtlOp::NotAtom;
  if (constant) return UINT32_MAX;
  switch (op) {
    case LtlOp::And:
      if (is(a, LtlOp::False) || is(b, LtlOp::True) || a == b) return a;
      if (is(a, LtlOp::True)) return b;
      if (is(b, LtlOp::False)) return b;
      // The two Next nodes merge into one. The operands are passed by value, so nodes_ may grow in
      // the inner Make.
      if (is(a, LtlOp::Next) && is(b, LtlOp::Next)) return Make(LtlOp::Next, Make(LtlOp::And, nodes_[a].A, nodes_[b].A));
      return UINT32_MAX;
    case LtlOp::Or:
      if (is(a, LtlOp::True) || is(b, LtlOp::False) || a == b) return a;
      if (is(a, LtlOp::False)) return b;
      if (is(b, LtlOp::True)) return b;
      return UINT32_MAX;
    case LtlOp::Next:
      // Paths are infinite here, so there is a next position and a constant holds there as it does
      // now.
      return is(a, LtlOp::True) || is(a, LtlOp::False) ? a : UINT32_MAX;
    case LtlOp::Until:
      // An until needs b at some point: with b constant it is that constant, and with a false b
      // must hold at once.
      if (is(b, LtlOp::True) || is(b, LtlOp::False) || is(a, LtlOp::False)) return b;
      if (is(a, LtlOp::True) && is(b, LtlOp::Until) && is(nodes_[b].A, LtlOp::True)) return b;  // F F b
      if (is(a, LtlOp::Next) && is(b, LtlOp::Next)) return Make(LtlOp::Next, Make(LtlOp::Until, nodes_[a].A, nodes_[b].A));
      return UINT32_MAX;
    case LtlOp::Release:
      // The dual of the until: b must hold up to and including the point where a holds, so a true
      // a asks for b only now.
      if (is(b, LtlOp::True) || is(b, LtlOp::False) || is(a, LtlOp::True)) return b;
      if (is(a, LtlOp::False) && is(b, LtlOp::Release) && is(nodes_[b].A, LtlOp::False)) return b;  // G G b
      if (is(a, LtlOp::Next) && is(b, LtlOp::Next)) return Make(LtlOp::Next, Make(LtlOp::Release, nodes_[a].A, nodes_[b].A));
      return UINT32_MAX;
    default: return UINT32_MAX;
  }
}

}  // namespace zandorim
