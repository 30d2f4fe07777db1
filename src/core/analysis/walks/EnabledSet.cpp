/*
 * Works out once, for each transition, which others share a place it changes, then keeps the
 * enabled list current by testing only those after a firing.
 */
#include "analysis/walks/EnabledSet.h"

namespace zandorim {

FiringDependents::FiringDependents(const CompiledNet& net) : dependents_(size_t(net.TransitionCount()) + 1) {
  std::vector<std::vector<int>> touching(size_t(net.PlaceCount()) + 1);
  for (int t = 1; t <= net.TransitionCount(); ++t)
    for (const PlaceChange& c : net.Touched(t)) touching[size_t(c.Place)].push_back(t);
  // Holds the last t that listed u, so a u sharing several places with t is listed once.
  std::vector<int> seenBy(size_t(net.TransitionCount()) + 1, 0);
  for (int t = 1; t <= net.TransitionCount(); ++t)
    for (const PlaceChange& c : net.Changes(t))
      for (const int u : touching[size_t(c.Place)])
        if (seenBy[size_t(u)] != t) {
          seenBy[size_t(u)] = t;
          dependents_[size_t(t)].push_back(u);
        }
}

void EnabledSet::Set(int t, bool enabled) {
  int32_t& at = position_[size_t(t)];
  if (enabled == (at >= 0)) return;
  if (enabled) {
    at = int32_t(enabled_.size());
    enabled_.push_back(t);
    return;
  }
  // The last one takes the place of the one that leaves.
  const int last = enabled_.back();
  enabled_[size_t(at)] = last;
  position_[size_t(last)] = at;
  enabled_.pop_back();
  // Must come last: when t is itself the last element, the line that moves it writes this same
  // slot.
  at = -1;
}

void EnabledSet::Reset(const int16_t* m) {
  for (const int t : enabled_) position_[size_t(t)] = -1;
  enabled_.clear();
  for (int t = 1; t <= net_.TransitionCount(); ++t)
    if (net_.IsEnabled(m, t)) Set(t, true);
}

// Needs a list that was right for the marking before the firing.
void EnabledSet::Fired(const int16_t* m, int t) {
  for (const int u : dependents_.Of(t)) Set(u, net_.IsEnabled(m, u));
}

}  // namespace zandorim
