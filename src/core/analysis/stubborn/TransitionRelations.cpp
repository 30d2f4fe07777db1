/*
 * Turns the arcs a net keeps per transition into lists per place, by counting sort: one pass
 * counts, a prefix sum gives each place its run, and a second pass fills the runs. The constructor
 * builds three such lists, then copies the arcs of the needing one into an array that shares its
 * offsets.
 */
#include "analysis/stubborn/TransitionRelations.h"

namespace zandorim {

TransitionRelations::TransitionRelations(const CompiledNet& net) : net_(&net) {
  needing_ = Gather([](const PlaceChange& c) { return c.Consume > 0; });
  lowering_ = Gather([](const PlaceChange& c) { return c.Delta() < 0; });
  raising_ = Gather([](const PlaceChange& c) { return c.Delta() > 0; });
  needingArcs_.resize(needing_.Transitions.size());
  // The walk below follows the same order as Gather's filling pass, so each arc lands at the index
  // of its transition in needing_.
  std::vector<uint32_t> next(needing_.Start.begin(), needing_.Start.end() - 1);
  for (int t = 1; t <= net.TransitionCount(); ++t)
    for (const PlaceChange& c : net.Touched(t))
      if (c.Consume > 0) needingArcs_[next[size_t(c.Place)]++] = c;
}

// The transitions of each place whose arc to it belongs, in ascending order, counted first
// so that each list is one run of an array.
template <class Belongs>
TransitionRelations::Lists TransitionRelations::Gather(Belongs&& belongs) const {
  const size_t places = size_t(net_->PlaceCount());
  Lists lists;
  lists.Start.assign(places + 2, 0);
  // Counting one slot up makes the sums starts: with 2 and 3 entries for places 1 and 2, Start
  // ends as 0, 0, 2, 5.
  for (int t = 1; t <= net_->TransitionCount(); ++t)
    for (const PlaceChange& c : net_->Touched(t))
      if (belongs(c)) ++lists.Start[size_t(c.Place) + 1];
  for (size_t k = 1; k < lists.Start.size(); ++k) lists.Start[k] += lists.Start[k - 1];
  lists.Transitions.resize(lists.Start.back());
  std::vector<uint32_t> next(lists.Start.begin(), lists.Start.end() - 1);
  for (int t = 1; t <= net_->TransitionCount(); ++t)
    for (const PlaceChange& c : net_->Touched(t))
      if (belongs(c)) lists.Transitions[next[size_t(c.Place)]++] = t;
  return lists;
}

}  // namespace zandorim
