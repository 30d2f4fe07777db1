#pragma once
// BackwardSaturation: the markings that lead into a set, by one firing (PreImage) or by any
// number of them (CanReach, the backward fixpoint computed by saturation as Saturation does it
// forwards: a node's children first, then the events with top at its level fired backwards
// until nothing new comes).
//
// The domains are those the forward build met: a value is a source only if it was known when
// this object was made. Every marking on a path from a reachable marking is reachable, so all
// its values are known, and CanReach(set) holds every reachable marking that can reach the set
// (and maybe markings that are not reachable: intersect with the reachable set to keep only
// those). PreImage keeps the same domains.
//
// CanReach is a safe point of the node store, as Saturation's calls are; PreImage is not.

#include <cstddef>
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
  // The markings from which some marking of the set is reachable, the set's own included.
  MddId CanReach(MddId set);

 private:
  enum Op : uint32_t { BackSaturateOp = 18, BackFireOp = OperationCache::FirstEventOp + 10, PreImageOp };
  struct Source {
    int Event = 0;
    uint32_t Value = 0;  // the value the event leaves from
  };
  MddId Saturate(int level, MddId node);
  MddId Fire(int level, MddId node, int event);
  void FireLocally(int level, std::vector<MddId>& children);
  template <typename Below>
  std::vector<MddId> SourceChildren(int level, MddId node, int event, Below below);
  MddId PreImageAt(int level, MddId node, int event);

  Mdd& mdd_;
  MddSets& sets_;
  LocalStates& states_;
  OperationCache& cache_;
  std::vector<size_t> domains_;                     // per level - 1: the values known
  std::vector<std::vector<std::vector<Source>>> sources_;  // [level - 1][value]: the top events into it
};

}  // namespace zandorim
