#pragma once
// MddCounting: figures of a set of markings held as a diagram, each by one pass over its
// nodes with a memo per node (a diagram of a million nodes can hold 10^100 markings):
// how many markings, how many of them enable an event, and the largest token counts.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "symbolic/BigCount.h"
#include "symbolic/LocalStates.h"
#include "symbolic/Mdd.h"

namespace zandorim {

class MddCounting {
 public:
  MddCounting(const Mdd& mdd, LocalStates& states) : mdd_(mdd), states_(states) {}

  // The number of elements (paths to One).
  BigCount Count(MddId set);
  // The number of elements in which the event is enabled.
  BigCount CountEnabled(MddId set, int event);
  // The sum over all events of CountEnabled, in one pass: the paths from the top into each
  // node times, for each event with top at its level, the paths below it that enable the event,
  // so that an event walks only the levels it spans.
  BigCount CountEnabledByEach(MddId set);
  // The most tokens a place holds in any element; the largest token sum of an element.
  int64_t MaxTokenInPlace(MddId set);
  int64_t MaxTokenPerMarking(MddId set);
  // The nodes of the diagram (One not counted).
  size_t NodeCount(MddId set);
  // For each level (index level - 1), which values lead somewhere in the set.
  std::vector<std::vector<bool>> UsedValues(MddId set);

 private:
  BigCount CountEnabledAt(int level, MddId node, int event, std::unordered_map<MddId, BigCount>& memo);
  int64_t MaxSumAt(MddId node, std::unordered_map<MddId, int64_t>& memo);
  template <typename Visit>
  void ForEachNode(MddId set, Visit visit);

  const Mdd& mdd_;
  LocalStates& states_;
  std::unordered_map<MddId, BigCount> counts_;  // valid while no collection runs
  uint64_t countsEpoch_ = 0;
};

}  // namespace zandorim
