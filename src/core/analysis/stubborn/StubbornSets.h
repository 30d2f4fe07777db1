#pragma once
// StubbornSets: which of a marking's enabled transitions the explorer needs to fire, so that
// the reduced graph keeps a verdict of the full one (partial-order reduction).
//
// A set S of transitions is stubborn in m when
//   (commute) for an enabled t in S and each place t lowers, every transition that needs the
//     place is in S, or else every transition that raises it and those that need it without
//     being able to lower it below what t needs: no sequence w of transitions outside S that
//     t can follow is disabled by t, so m -w t-> m' gives m -t w-> m' too (markings add up in
//     any order);
//   (enable) for a disabled t in S, every transition that raises one place where t lacks
//     tokens (its scapegoat) is in S: no sequence outside S enables t.
// The explorer fires only the enabled transitions of S. What else S must hold depends on
// the verdict to keep:
//   - Deadlock: S holds one enabled key transition and every transition that lowers a place
//     it needs, so the key stays enabled along any sequence outside S. Then a marking is dead
//     in the reduced graph exactly when it is dead, and every dead marking of the full graph
//     is reached: in a shortest path to one some transition of S fires (the key cannot stay
//     enabled), and by (commute) the first such one can fire first, which leaves a shorter
//     path from a marking of the reduced graph.
//   - Reachability of a predicate φ (EF φ, and AG ψ as not EF not ψ): S holds the changers
//     of φ (PredicateChangers), so every path to a marking satisfying φ fires some transition
//     of S; by (commute) the first can fire first, and the path left is shorter. This is what
//     solves the ignoring problem: a path to the goal can never be put off round a cycle,
//     since each step of the reduced graph brings the goal one firing nearer, so no cycle
//     proviso is needed. Every witness the reduced graph meets is a reachable marking, with
//     its firing sequence.
//   - Next-free LTL (stutter-invariant): the deadlock sets, keyed on an invisible transition
//     (one that changes no atom of the formula), and only where every enabled transition of
//     the set is invisible; elsewhere the marking is expanded in full. The graph that uses
//     them adds the cycle proviso (StateGraph): every cycle of the reduced graph passes a
//     marking expanded in full, so that no transition is put off for ever. Together these
//     keep every path's sequence of atom values up to stuttering, which is all a formula
//     without next can tell apart, and every dead marking.
// For deadlocks and LTL up to 32 key transitions are tried, and the set with fewest enabled
// transitions is kept.

#include <cstdint>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/stubborn/TransitionRelations.h"

namespace zandorim {

class StubbornSets {
 public:
  // For deadlocks.
  explicit StubbornSets(const TransitionRelations& relations);
  // For the markings where the formula's node holds; both must outlive the sets.
  StubbornSets(const TransitionRelations& relations, const Formula& goal, uint32_t node);
  // For a next-free LTL formula whose atoms these transitions can change (per transition).
  StubbornSets(const TransitionRelations& relations, std::vector<uint8_t> visible);

  // What one thread works in.
  struct Scratch {
    std::vector<uint8_t> In, Enabled;  // per transition
    std::vector<int32_t> Members, Work, Best;
  };
  Scratch MakeScratch() const;

  // enabled: every transition enabled in m, ascending; left holding those of a stubborn set.
  void Reduce(const int16_t* m, std::vector<int32_t>& enabled, Scratch& scratch) const;

 private:
  // Closes the set from its seed, its enabled members into out: Reduced, Whole when it takes
  // every transition, Larger when it came to bound enabled members before it was closed.
  enum class Closure { Reduced, Whole, Larger };
  Closure Close(const int16_t* m, int key, Scratch& s, std::vector<int32_t>& out, size_t bound) const;
  template <class Add>
  void AddConflicts(const int16_t* m, const PlaceChange& lowered, const Scratch& s, Add&& add) const;
  void Clear(Scratch& s) const;

  const TransitionRelations& relations_;
  // The best set from keys (at most KeysTried of them) into s.Best; reduced false when none
  // leaves any transition out.
  void CloseFromKeys(const int16_t* m, const std::vector<int32_t>& keys, Scratch& s, bool& reduced) const;

  const Formula* goal_ = nullptr;
  uint32_t node_ = 0;
  std::vector<uint8_t> visible_;  // empty but for next-free LTL
};

}  // namespace zandorim
