#pragma once
// EnabledSet: the transitions enabled in a marking that a walk changes one firing at a time.
// A firing can change the enabling of the transitions that touch the places it changes only
// (their inputs, or their outputs through the cap on a place), so those alone are tested
// again; a walk of a wide net tests a handful of transitions a step, not all of them.
//
// The order of the list depends only on the firings made, so a walk that picks the k-th
// enabled transition picks the same one on every run.

#include <cstdint>
#include <vector>

#include "reach/CompiledNet.h"

namespace zandorim {

// Per transition, the transitions whose enabling its firing can change; shared by every walk.
class FiringDependents {
 public:
  explicit FiringDependents(const CompiledNet& net);
  const std::vector<int>& Of(int t) const { return dependents_[size_t(t)]; }

 private:
  std::vector<std::vector<int>> dependents_;  // index 0 unused
};

class EnabledSet {
 public:
  EnabledSet(const CompiledNet& net, const FiringDependents& dependents)
      : net_(net), dependents_(dependents), position_(size_t(net.TransitionCount()) + 1, -1) {}

  // Every transition tested in m.
  void Reset(const int16_t* m);
  // After t fired, giving m: its dependents tested again.
  void Fired(const int16_t* m, int t);

  const std::vector<int>& List() const { return enabled_; }
  bool Empty() const { return enabled_.empty(); }

 private:
  void Set(int t, bool enabled);

  const CompiledNet& net_;
  const FiringDependents& dependents_;
  std::vector<int> enabled_;
  std::vector<int32_t> position_;  // in enabled_, or -1
};

}  // namespace zandorim
