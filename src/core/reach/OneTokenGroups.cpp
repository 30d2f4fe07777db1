/*
 * Turns semiflows of initial sum 1 into disjoint place groups, greedily taking the candidate that
 * saves the most bits until none saves any.
 */
#include "reach/OneTokenGroups.h"

#include <bit>
#include <optional>

namespace zandorim {

std::vector<PackedLayout::Group> OneTokenGroups(const SemiflowSet& flows, const std::vector<int16_t>& initial) {
  std::vector<std::vector<int>> candidates;
  for (const Semiflow& flow : flows.Flows) {
    if (SemiflowSum(flow, initial) != std::optional<int64_t>(1)) continue;
    std::vector<int> places;
    for (const SemiflowTerm& term : flow)
      if (term.Weight == 1) places.push_back(term.Node);
    candidates.push_back(std::move(places));
  }
  std::vector<uint8_t> taken(initial.size(), 0);
  std::vector<PackedLayout::Group> groups;
  for (;;) {
    PackedLayout::Group best;
    long bestSaving = 0;
    for (const std::vector<int>& places : candidates) {
      PackedLayout::Group left;
      for (const int k : places)
        if (!taken[size_t(k)]) left.push_back(k);
      // Counts one bit for each place kept apart against bit_width(n) for the group: 3 places save
      // 3 - 2 = 1, while 1 or 2 places save nothing.
      const long saving = long(left.size()) - long(std::bit_width(left.size()));
      if (saving > bestSaving) {
        bestSaving = saving;
        best = std::move(left);
      }
    }
    // Each round marks at least three more places as taken, so the loop ends.
    if (best.empty()) return groups;
    for (const int k : best) taken[size_t(k)] = 1;
    groups.push_back(std::move(best));
  }
}

}  // namespace zandorim
