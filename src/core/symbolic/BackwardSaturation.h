#pragma once
// BackwardSaturation: the markings that lead into a set, by one firing (PreImage) or by any
// number of them through a constraint (CanReach: the least fixpoint of set or (within and
// PreImage), by constrained saturation: a node's children first, each under the constraint's
// child, then the events with top at its level fired backwards until nothing new comes, every
// result kept inside the constraint). Kept within the reachable set, the backward fixpoint
// never wanders among markings no firing sequence reaches, which can be far more, and far more
// tangled, than the reachable ones.
//
// The domains are those the forward build met: a value is a source only if it was known when
// this object was made. Every marking on a path from a reachable marking is reachable, so all
// its values are known.
//
// CanReach is a safe point of the node store, as Saturation's calls are; PreImage is not.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "symbolic/LocalStates.h"
#include "symbolic/Mdd.h"
#include "symbolic/MddSets.h"
#include "symbolic/OperationCache.h"

namespace zandorim {

class BackwardSaturation {
 public:
  // After the forward build: the domains are frozen here.
  BackwardSaturation(Mdd& mdd, MddSets& sets, LocalStates& states, OperationCache& cache);

  // The markings from which one firing of the event leads into the set.
  MddId PreImage(MddId set, int event);
  // The markings from which one firing of some event leads into the set, in one pass: each
  // node takes the events with top at its level, so an event walks only the levels it spans.
  MddId PreImageOfAll(MddId set);
  // The set's markings and those of `within` from which one of the set's is reachable through
  // markings of `within` only: with the reachable set, E[within U set].
  MddId CanReach(MddId set, MddId within);

 private:
  enum Op : uint32_t { BackSaturateOp = 18, PreImageOp = OperationCache::FirstEventOp + 10 };
  static uint32_t FireOp(int event) { return OperationCache::FirstEventPairOp + uint32_t(event); }
  struct Source {
    int Event = 0;
    uint32_t Value = 0;  // the value the event leaves from
  };
  MddId Saturate(int level, MddId node, MddId within);
  MddId Fire(int level, MddId node, int event, MddId within);
  void FireLocally(int level, std::vector<MddId>& children, MddId within);
  template <typename Below>
  std::vector<MddId> SourceChildren(int level, MddId node, int event, MddId within, Below below);
  // With the call's memo: the cache alone may lose entries, and a diagram walked without one
  // costs its paths rather than its nodes.
  MddId PreImageAt(int level, MddId node, int event, std::unordered_map<MddId, MddId>& memo);
  MddId PreImageOfAllAt(int level, MddId node, std::unordered_map<MddId, MddId>& memo);
  // The known values the event leads from into each value of the level, worked out once.
  const std::vector<std::vector<uint32_t>>& SourcesOf(int event, int level);

  Mdd& mdd_;
  MddSets& sets_;
  LocalStates& states_;
  OperationCache& cache_;
  std::vector<size_t> domains_;                     // per level - 1: the values known
  std::vector<std::vector<std::vector<Source>>> sources_;  // [level - 1][value]: the top events into it
  // [event][level - bottom][value]: the values the event leads from into it; empty until asked
  std::vector<std::vector<std::vector<std::vector<uint32_t>>>> eventSources_;
  std::vector<std::vector<bool>> eventSourcesKnown_;
};

}  // namespace zandorim
