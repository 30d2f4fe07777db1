/*
 * Turns each semiflow with a sum over the initial marking into token bounds, and keeps the least
 * bound of each place as the need of its packed field.
 */
#include "reach/SemiflowBounds.h"

#include <algorithm>
#include <optional>

namespace zandorim {

std::vector<PackedLayout::Need> SemiflowBounds(const SemiflowSet& flows, const std::vector<int16_t>& initial) {
  // At least the unused slot 0, so an empty marking gives one default need.
  std::vector<PackedLayout::Need> needs(std::max<size_t>(initial.size(), 1));
  std::vector<int64_t> bound(needs.size(), INT64_MAX);
  for (const Semiflow& flow : flows.Flows) {
    const std::optional<int64_t> sum = SemiflowSum(flow, initial);
    if (!sum) continue;
    for (const SemiflowTerm& term : flow)
      if (size_t(term.Node) < bound.size()) bound[size_t(term.Node)] = std::min(bound[size_t(term.Node)], *sum / term.Weight);
  }
  for (size_t k = 1; k < needs.size(); ++k) {
    PackedLayout::Need& need = needs[k];
    need.Omega = initial[k] == Omega;
    // ω is a marker, not a count, so such a place starts from 0.
    const int16_t start = need.Omega ? int16_t(0) : initial[k];
    need.Largest = bound[k] == INT64_MAX ? start : int16_t(std::clamp<int64_t>(bound[k], start, MaxTokens));
  }
  return needs;
}

}  // namespace zandorim
