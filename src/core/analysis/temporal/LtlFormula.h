#pragma once
// LtlFormula: an LTL path formula in negation normal form, the input of the translation to a
// Büchi automaton: the constants, atoms and negated atoms, and, or, next, until and release
// (a R b: b holds until and including the moment a does, or for ever). An atom is a state
// predicate of the formula tree, a subtree without temporal operators, named by its node.
//
// Nodes are made once (equal nodes share their number) and simplified as they are made, by
// the usual rewriting: constants fold (a U true is true, X false is false, ...), a and a is
// a, F F a is F a, G G a is G a, and X a and X b is X (a and b), X a U X b is X (a U b).

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

enum class LtlOp : uint8_t { True, False, Atom, NotAtom, And, Or, Next, Until, Release };

struct LtlNode {
  LtlOp Op = LtlOp::True;
  uint32_t A = 0, B = 0;  // operands; Atom and NotAtom: the atom's number
};

class LtlFormula {
 public:
  // The path formula (below the quantifier, in the tree) or its negation, or nullopt when it
  // holds a path quantifier (it is no LTL formula).
  static std::optional<LtlFormula> Of(const Formula& f, uint32_t path, bool negated);

  uint32_t Root() const { return root_; }
  const LtlNode& Node(uint32_t n) const { return nodes_[n]; }
  uint32_t Size() const { return uint32_t(nodes_.size()); }
  // The atoms' nodes in the formula tree, by atom number.
  const std::vector<uint32_t>& Atoms() const { return atoms_; }

  uint32_t Make(LtlOp op, uint32_t a = 0, uint32_t b = 0);

 private:
  std::optional<uint32_t> Build(const Formula& f, uint32_t n, bool negated);
  std::optional<uint32_t> BuildConnective(const Formula& f, const FormulaNode& node, bool negated);
  uint32_t Simplified(LtlOp op, uint32_t a, uint32_t b);
  uint32_t Atom(uint32_t formulaNode, bool negated);

  std::vector<LtlNode> nodes_;
  std::map<std::tuple<LtlOp, uint32_t, uint32_t>, uint32_t> made_;
  std::vector<uint32_t> atoms_;
  uint32_t root_ = 0;
};

}  // namespace zandorim
