#pragma once
// Formula: a predicate on markings, or an integer of a marking, as a small tree of nodes held
// in one array (children are node numbers). It is what the properties of the examinations
// state: token counts compared with each other and with constants, transitions enabled, and
// the boolean connectives. The same tree holds temporal formulas: a path quantifier over a
// temporal operator is a CTL operator (ExistsPath over Finally is EF), and one AllPaths over
// a formula of temporal operators without quantifiers is an LTL formula.

#include <cstdint>
#include <string>
#include <vector>

#include "reach/CompiledNet.h"

namespace zandorim {

enum class FormulaKind : uint8_t {
  // predicates
  True,
  False,
  Not,
  And,          // of all children; none is true
  Or,           // of all children; none is false
  Xor,          // of two
  Implies,      // of two
  Equivalent,   // of two
  IntegerLess,  // the comparisons of two integer children
  IntegerLessOrEqual,
  IntegerEqual,
  IntegerNotEqual,
  IntegerGreater,
  IntegerGreaterOrEqual,
  Fireable,  // one of the Items (transitions) is enabled
  Deadlock,  // no transition is enabled
  // integers
  Constant,     // Value
  TokenCount,   // the tokens of the Items (places) together
  Sum,          // of all children
  Difference,   // the first child less the others
  // path quantifiers, of one path formula
  ExistsPath,
  AllPaths,
  // temporal operators, on a path
  Next,      // of one
  Finally,   // of one
  Globally,  // of one
  Until,     // of two: the first holds until the second does
};

// A quantifier or a temporal operator: no marking alone decides it.
bool IsTemporal(FormulaKind kind);

struct FormulaNode {
  FormulaKind Kind = FormulaKind::True;
  int64_t Value = 0;
  std::vector<int> Items;  // place or transition numbers
  std::vector<uint32_t> Children;
};

class Formula {
 public:
  // Adds a node and returns its number; the last node added is the root.
  uint32_t Add(FormulaNode node);
  bool Empty() const { return nodes_.empty(); }
  uint32_t Root() const { return uint32_t(nodes_.size()) - 1; }
  const FormulaNode& Node(uint32_t n) const { return nodes_[n]; }

  // m indexed by place (slots 1..P).
  bool Holds(const int16_t* m, const CompiledNet& net) const { return Holds(Root(), m, net); }
  bool Holds(uint32_t node, const int16_t* m, const CompiledNet& net) const;
  int64_t Integer(uint32_t node, const int16_t* m, const CompiledNet& net) const;
  // Whether the node or one below it is temporal.
  bool HasTemporal(uint32_t node) const;

 private:
  std::vector<FormulaNode> nodes_;
};

// A property of an examination: a reachability formula or the bound of a set of places.
enum class PropertyKind : uint8_t {
  ExistsFinally,   // some reachable marking satisfies the predicate
  AllGlobally,     // every reachable marking satisfies it
  PlaceBound,      // the largest token count of the places together over the reachable markings
  Temporal,        // a CTL or LTL formula, with its quantifiers, in Predicate
};

struct Property {
  std::string Id;
  PropertyKind Kind = PropertyKind::ExistsFinally;
  Formula Predicate;             // ExistsFinally, AllGlobally, Temporal
  std::vector<int> BoundPlaces;  // PlaceBound
  int64_t Ceiling = -1;          // PlaceBound: a bound proven by other means, the answer once reached
  std::string Unsupported;       // not empty: the property cannot be answered, and why
};

}  // namespace zandorim
