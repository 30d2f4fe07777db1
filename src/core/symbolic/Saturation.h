#pragma once
// Saturation: the reachable markings as a diagram, by the fixpoint of every event computed
// bottom-up, node by node. A node at level k is saturated when its set is closed under the
// events whose top level is k or below: its children are saturated first, then the events
// with top level k are fired on it until nothing new comes. Firing an event on a node (below
// its top) yields a node that is saturated again before it is kept, so every node ever kept
// is saturated and each lower fixpoint is computed once, whatever the upper levels hold. The
// union of two saturated nodes is saturated (closure under events is kept by union), so
// merging results needs no new fixpoint.
//
// Image is the plain relational product: the markings one firing of an event leads to;
// Enabled keeps the markings where an event can fire. Neither is a safe point.
//
// Every Saturate and Fire call is a safe point of the node store: the nodes in work are
// pinned, so a collection there frees nothing in use.

#include <unordered_map>
#include <vector>

#include "symbolic/LocalStates.h"
#include "symbolic/Mdd.h"
#include "symbolic/MddSets.h"
#include "symbolic/OperationCache.h"

namespace zandorim {

class Saturation {
 public:
  Saturation(Mdd& mdd, MddSets& sets, LocalStates& states, OperationCache& cache)
      : mdd_(mdd), sets_(sets), states_(states), cache_(cache) {}

  // The set holding only the initial marking (value 0 on every level).
  MddId Initial();
  // The markings reachable from the set's.
  MddId Reachable(MddId set);
  // The markings one firing of the event leads to from the set's.
  MddId Image(MddId set, int event);
  // The set's markings in which the event is enabled.
  MddId Enabled(MddId set, int event);
  // The set's markings in which some event is enabled, in one pass (each node takes the
  // events with top at its level).
  MddId EnabledByAny(MddId set);
  // For each event, whether some marking of the set enables it: each node tries the events
  // with top at its level that no node has shown enabled yet.
  std::vector<bool> EventsEnabledIn(MddId set);

 private:
  enum Op : uint32_t { SaturateOp = 16, FireOp = OperationCache::FirstEventOp, ImageOp, EnabledOp };
  MddId Saturate(int level, MddId node);
  MddId Fire(int level, MddId node, int event);
  void FireLocally(int level, std::vector<MddId>& children);
  template <typename Below>
  std::vector<MddId> FiredChildren(int level, MddId node, int event, Below below);
  // Each call's memo: the cache alone may lose entries, and a diagram walked without one
  // costs its paths rather than its nodes.
  using Memo = std::unordered_map<MddId, MddId>;
  MddId ImageAt(int level, MddId node, int event, Memo& memo);
  MddId EnabledAt(int level, MddId node, int event, Memo& memo);
  MddId EnabledByAnyAt(int level, MddId node, Memo& memo);

  Mdd& mdd_;
  MddSets& sets_;
  LocalStates& states_;
  OperationCache& cache_;
};

}  // namespace zandorim
