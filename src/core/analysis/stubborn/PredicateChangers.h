#pragma once
// PredicateChangers: the transitions without which the value of a state predicate cannot
// change, from a given marking.
//
// For a predicate φ and a marking m, Add(φ, want) (φ's value in m being !want) adds a set A of
// transitions such that every firing sequence from m made only of transitions outside A leaves
// φ at its value in m. A stubborn set that holds A lets no goal (a marking where φ is want) be
// reached by transitions outside it alone: the condition that keeps reachability of φ.
//
// The set is worked out from the formula's tree, each node with the value it must reach:
//   - a conjunction that must become true needs one of its false children to become true (one
//     is picked); one that must become false needs any child to become false (all are added);
//     a disjunction the other way round; xor, implication and equivalence need a child to
//     change;
//   - a comparison of token counts needs one side to move the right way: the transitions that
//     lower a place counted positively, or raise one counted negatively, make a side smaller;
//   - "some t of a list is enabled" becoming true needs each t enabled: a transition that
//     raises a place where t lacks tokens; becoming false needs one enabled t disabled: a
//     transition that lowers a place t needs (t itself among them);
//   - a deadlock needs one enabled t disabled; a dead marking never changes.
// A node it cannot treat (a temporal operator) asks for every transition.

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/stubborn/TransitionRelations.h"

namespace zandorim {

class PredicateChangers {
 public:
  // add(t) takes one transition, addAll() every transition of the net; members (per
  // transition, or null) marks those already taken, so that a choice can add fewer.
  PredicateChangers(const Formula& formula, const TransitionRelations& relations, const int16_t* m,
                    const std::function<void(int)>& add, const std::function<void()>& addAll,
                    const uint8_t* members = nullptr)
      : formula_(formula), relations_(relations), net_(relations.Net()), m_(m), add_(add), addAll_(addAll),
        members_(members) {}

  // node's value in m is !want.
  void Add(uint32_t node, bool want);
  // What can enable the disabled t: the raisers of one place where it lacks tokens (the one
  // with fewest raisers not yet taken).
  void AddEnablers(int t);
  // What can disable the enabled t: the lowerers of the places it needs.
  void AddDisablers(int t);

 private:
  void AddComparison(const FormulaNode& node, bool want);
  // The transitions that make the integer node smaller (or larger: smaller is false).
  void AddMovers(uint32_t node, bool smaller);
  void AddFirstWith(const FormulaNode& node, bool value, bool want);
  bool Holds(uint32_t node) const { return formula_.Holds(node, m_, net_); }

  const Formula& formula_;
  const TransitionRelations& relations_;
  const CompiledNet& net_;
  const int16_t* m_;
  const std::function<void(int)>& add_;
  const std::function<void()>& addAll_;
  const uint8_t* members_;
};

}  // namespace zandorim
