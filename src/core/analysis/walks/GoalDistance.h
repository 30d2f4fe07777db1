#pragma once
// GoalDistance: how far a marking is from satisfying a predicate (or from violating it), in
// tokens, worked out from the predicate's atoms. It is 0 exactly where the marking has what is
// looked for, and guides the walks' heuristic and the directed search toward it.
//
//   a comparison x < y, x <= y, x = y, ...: the tokens by which the integers miss it;
//   t fireable: the tokens t's input places lack (the fewest over the transitions named);
//   not fireable: for each enabled transition named, the fewest tokens that disable it;
//   deadlock: the number of enabled transitions; no deadlock: the fewest tokens missing to
//   enable one;
//   and: the sum of the children's distances; or: the least of them; a negation looks for
//   the child's opposite (implication, equivalence and exclusive or are written with these).
// A distance is a guess, never a proof: only a marking met decides.

#include <cstdint>

#include "analysis/Formula.h"
#include "reach/CompiledNet.h"

namespace zandorim {

class GoalDistance {
 public:
  // The distance to the markings where the predicate's root is wanted (true or false).
  GoalDistance(const Formula& predicate, const CompiledNet& net, bool wanted)
      : predicate_(predicate), net_(net), wanted_(wanted) {}

  // m indexed by place, slots 1..P; 0 where the root has the wanted value.
  int64_t Of(const int16_t* m) const { return Of(predicate_.Root(), wanted_, m); }

  // Larger than any distance a marking of 16-bit counts gives.
  static constexpr int64_t Far = int64_t(1) << 40;

 private:
  int64_t Of(uint32_t node, bool wanted, const int16_t* m) const;
  int64_t OfComparison(const FormulaNode& node, bool wanted, const int16_t* m) const;
  int64_t ToEnable(const std::vector<int>& transitions, const int16_t* m) const;
  int64_t ToDisable(const std::vector<int>& transitions, const int16_t* m) const;
  int64_t Enabled(const int16_t* m) const;

  const Formula& predicate_;
  const CompiledNet& net_;
  bool wanted_;
};

}  // namespace zandorim
