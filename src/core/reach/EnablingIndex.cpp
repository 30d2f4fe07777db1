#include "reach/EnablingIndex.h"

namespace zandorim {

EnablingIndex::EnablingIndex(const CompiledNet& net)
    : net_(&net), testEvery_(net.TransitionCount() < FewTransitions), watchStart_(size_t(net.PlaceCount()) + 2, 0) {
  // How many transitions each place feeds, to watch the least shared input of each.
  std::vector<uint32_t> feeds(size_t(net.PlaceCount()) + 1, 0);
  for (int t = 1; t <= net.TransitionCount(); ++t)
    for (const PlaceChange& c : net.Touched(t))
      if (c.Consume > 0) ++feeds[size_t(c.Place)];
  std::vector<int32_t> watch(size_t(net.TransitionCount()) + 1, 0);
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    if (!net.CanFire(t)) continue;
    for (const PlaceChange& c : net.Touched(t))
      if (c.Consume > 0 && (watch[size_t(t)] == 0 || feeds[size_t(c.Place)] < feeds[size_t(watch[size_t(t)])]))
        watch[size_t(t)] = c.Place;
    ++watchStart_[size_t(watch[size_t(t)]) + 1];
  }
  for (size_t k = 1; k < watchStart_.size(); ++k) watchStart_[k] += watchStart_[k - 1];
  // A transition that can fire consumes from some place (every arc weighs at least 1); one
  // that did not would sit under place 0, whose transitions are candidates in every marking.
  watched_.resize(watchStart_.back());
  std::vector<uint32_t> next(watchStart_.begin(), watchStart_.end() - 1);
  for (int t = 1; t <= net.TransitionCount(); ++t)
    if (net.CanFire(t)) watched_[next[size_t(watch[size_t(t)])]++] = uint32_t(t);
}

}  // namespace zandorim
